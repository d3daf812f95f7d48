// A bomb of the air strike: explodes on its first contact, dealing a heavy blow to a titan it
// hits directly and its own damage to every titan body part in its blast radius.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace eng {
class MeshRenderer;
}

class Bomb : public eng::Behaviour {
 public:
  float Damage = 150.0f;
  float RadiusDamage = 6.0f;
  eng::Template effectBomb;

  bool isGot() const { return IsGot; }

  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const eng::Collision& collision) override;

 private:
  bool IsGot = false;
  std::vector<eng::Ref<eng::MeshRenderer>> renderers;
};
