// Releasing what a blow knocks loose: a body held in place falls free under gravity and is
// gathered under the gun's container of loose pieces.
#pragma once

namespace eng {
class Collider;
class GameObject;
}  // namespace eng

// Releases one collider's body: it falls under gravity and, when the collider's object has a
// parent and a container is given, moves under `container`. The object keeps its tag and layer,
// so a loose piece of a titan is still a target.
void BreakOff(eng::Collider& piece, eng::GameObject* container);
