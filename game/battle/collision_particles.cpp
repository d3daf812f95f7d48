/*
 * Filters a part's collisions down to fast hits on the ground, then plays the one effect held by
 * the ragdoll controller above it.
 */
#include "game/battle/collision_particles.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "game/battle/ragdoll_controller.h"

namespace {
constexpr float kMinImpactSpeed = 1.0f;
}

void CollisionParticles::Awake() {
  rigidbody = GetComponent<eng::Rigidbody>();
  ragdollController = GetComponentInParent<RagdollController>();
}

void CollisionParticles::OnCollisionEnter(const eng::Collision& collision) {
  if (!rigidbody || rigidbody->speed() <= kMinImpactSpeed) return;
  if (!collision.gameObject || !collision.gameObject->CompareTag("Ground")) return;
  if (!ragdollController || !ragdollController->collisionParticles || collision.contacts.empty()) return;
  // Parts under the same controller share this effect, so a new impact moves it away from the
  // previous contact point.
  eng::ParticleSystem& effect = *ragdollController->collisionParticles;
  effect.transform().SetPosition(collision.contacts.front().point);
  effect.Play();
}
