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
  // A titan built of loose pieces that has had most of them shot away has nothing left to stand
  // on: true once fewer than a third of its pieces are still on it.
  bool MostlyShotAway() const;

 private:
  void CopyTransformData(const eng::Transform& source, eng::Transform& destination);
  void BreakApart();

  int PiecesOn() const;

  std::vector<eng::Ref<eng::GameObject>> loosePieces_;  // broken off, they leave with the titan
  int piecesAtStart_ = 0;
};
