// The streak a bullet draws: a bright bar laid along its flight, as long as the distance it covers
// in a few hundredths of a second and never longer than the way it has come, so nothing shows at
// the muzzle before the bullet has left it.
#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace eng {
class Rigidbody;
}

class Tracer : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> streak;  // a unit bar along its own Z axis, a child of the bullet
  float thickness = 0.08f;
  float seconds = 0.07f;  // the streak covers the flight of this long

  void Awake() override;
  void LateUpdate() override;

 private:
  eng::Ref<eng::Rigidbody> body_;
  eng::Vec3 start_{0.0f};
  bool started_ = false;
};
