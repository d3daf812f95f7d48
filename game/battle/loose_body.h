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
  // Registers a piece by its box in the titan's rest pose (model space); pieces whose boxes touch
  // hold each other, and pieces near the soles stand on the ground.
  void AddPiece(eng::GameObject& piece, const eng::Vec3& centre, const eng::Vec3& size);
  // Breaks off every piece still on the body that no chain of touching pieces links to one that
  // stands on the ground. Returns how many broke off.
  int DropUnsupported(eng::GameObject* container);

 private:
  struct Piece {
    eng::Ref<eng::GameObject> object;
    eng::Vec3 min, max;
    std::vector<int> touching;
    bool grounded = false;
  };
  bool OnBody(const Piece& piece) const;

  std::vector<Piece> pieces_;
};
