// The pieces of a titan built of loose parts. A piece that breaks off falls free and leaves the
// body; what is left carries the titan's health bar on top, and without its upper body it cannot
// stand.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace eng {
class Collider;
}  // namespace eng

// Releases one collider's body: it falls under gravity and, when the collider's object has a
// parent and a container is given, moves under `container`. The object keeps its tag and layer,
// so a loose piece of a titan is still a target.
void BreakOff(eng::Collider& piece, eng::GameObject* container);

class LooseBody : public eng::Behaviour {
 public:
  // The titan's health bar, kept this far above the top of what is left of the body.
  eng::Ref<eng::GameObject> healthBar;
  float barAbove = 0.8f;

  // Registers a piece by its box in the titan's rest pose (model space). Pieces of the upper body
  // (above the hips) are what a pair of legs needs to go on walking.
  void AddPiece(eng::GameObject& piece, const eng::Vec3& centre, const eng::Vec3& size, bool upper);
  // After a hit: moves the health bar down to just above what is left. Returns whether the body
  // can still stand: it keeps some piece of its upper body.
  bool AfterHit();

 private:
  struct Piece {
    eng::Ref<eng::GameObject> object;
    float top = 0.0f;
    bool upper = false;
  };
  bool OnBody(const Piece& piece) const;

  std::vector<Piece> pieces_;
};
