// Bodies of a fallen titan that have come to rest are held still where they lie: they look just
// the same and stop costing the physics step. A group (a ragdoll held together by its joints, or
// one loose piece) is held only once every body in it has lain still for a moment.
#pragma once
#include <vector>

#include "engine/core/game_object.h"

namespace eng {
class Rigidbody;
}

class RestingBodies {
 public:
  void Watch(std::vector<eng::Ref<eng::Rigidbody>> group);
  // Advances the stillness of every watched group by `dt` seconds of game time.
  void Update(float dt);

 private:
  struct Group {
    std::vector<eng::Ref<eng::Rigidbody>> bodies;
    float stillFor = 0.0f;
  };
  static bool Still(const Group& group);

  std::vector<Group> groups_;
};
