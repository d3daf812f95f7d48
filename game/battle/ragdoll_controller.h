// Switches a titan's body between its living and dead forms: a whole character swaps its animated
// model for a ragdoll copy posed like it; a loose character lets its pieces fall apart.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class ParticleSystem;
class Transform;
}  // namespace eng

enum class TypeBodyCharacter : int32_t { WholeCharacter = 0, LooseCharacter = 1 };

class RagdollController : public eng::Behaviour {
 public:
  // Parts of the titan template.
  eng::Ref<eng::GameObject> ragdoll;
  eng::Ref<eng::GameObject> animatedModel;
  TypeBodyCharacter typeBodyCharacter = TypeBodyCharacter::WholeCharacter;
  eng::Ref<eng::ParticleSystem> collisionParticles;  // ground impact, shared by all parts

  bool dead = false;

  void Awake() override;
  void OnDestroy() override;
  void ToggleDead();

 private:
  void CopyTransformData(const eng::Transform& source, eng::Transform& destination);
  void BreakApart();

  std::vector<eng::Ref<eng::GameObject>> loosePieces_;  // broken off, they leave with the titan
};
