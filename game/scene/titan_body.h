// The body plan every titan shares: bones of a humanoid standing 6 units tall, each with the solid
// block that shows it, for a titan whose feet stand at its origin and who faces +Z.
#pragma once
#include <array>
#include <span>

#include "engine/core/math.h"
#include "game/content/kinds.h"

namespace Tolvik::Level {

// How a bone's ragdoll part hangs on its parent's. A `Fixed` part gets no body of its own: its
// block rides on the parent's body, which carries its weight too (hands and feet).
enum class JointKind { None, Ball, Hinge, Fixed };

struct BoneSpec {
  const char* name;
  int parent;            // index in the plan, -1 for the hips
  eng::Vec3 position;    // in the parent bone's space
  eng::Vec3 blockCentre;  // the block that shows the bone, in the bone's space
  eng::Vec3 blockSize;
  JointKind joint;
  float shade;  // multiplies the kind's colour
};

std::span<const BoneSpec> TitanBones();

}  // namespace Tolvik::Level
