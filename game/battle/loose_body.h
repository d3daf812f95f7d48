// The pieces of a titan built of loose parts and how they rest on one another. A piece that breaks
// off falls free and is no longer a target; a piece left with nothing under it breaks off too.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace eng {
class Collider;
class Rigidbody;
}  // namespace eng

// Breaks one piece off its body: it falls under gravity, moves under `container` (when it has a
// parent and a container is given) and loses the "Enemy" tag, so the gun no longer aims at debris.
void BreakOff(eng::Collider& piece, eng::GameObject* container);

class LooseBody : public eng::Behaviour {
 public:
  // The titan's health bar, kept this far above the top of what is left of the body.
  eng::Ref<eng::GameObject> healthBar;
  float barAbove = 0.8f;

  // Registers a piece by its box in the titan's rest pose (model space); pieces whose boxes touch
  // hold each other, and pieces near the soles stand on the ground. Pieces of the upper body
  // (above the hips) are what a pair of legs needs to go on walking.
  void AddPiece(eng::GameObject& piece, const eng::Vec3& centre, const eng::Vec3& size, bool upper);
  // Breaks off every piece still on the body that no chain of touching pieces links to one that
  // stands on the ground. Returns how many broke off.
  int DropUnsupported(eng::GameObject* container);
  // After a hit: drops what hangs free and moves the health bar down to just above what is left.
  // Returns whether the body can still stand: it keeps some piece of its upper body.
  bool AfterHit(eng::GameObject* container);

 private:
  struct Piece {
    eng::Ref<eng::GameObject> object;
    eng::Vec3 min, max;
    std::vector<int> touching;
    bool grounded = false;
    bool upper = false;
  };
  bool OnBody(const Piece& piece) const;

  std::vector<Piece> pieces_;
};
