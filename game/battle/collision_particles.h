// On each physical body part of a titan: plays the titan's impact effect where the falling part
// hits the ground.
#pragma once
#include "engine/core/component.h"

namespace eng {
class Rigidbody;
}

class RagdollController;

class CollisionParticles : public eng::Behaviour {
 public:
  void Awake() override;
  void OnCollisionEnter(const eng::Collision& collision) override;

 private:
  eng::Ref<eng::Rigidbody> rigidbody;
  eng::Ref<RagdollController> ragdollController;
};
