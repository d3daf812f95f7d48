// How every titan moves: a heavy walk cycle and an idle stance, with the "Idle" trigger that
// stops the walk, shared by all titan animators.
#pragma once
#include <memory>

#include "engine/anim/animator_controller.h"

namespace Tolvik::Level {

// Walking speed, in units per second of a titan of standard height, that the walk cycle matches.
inline constexpr float kTitanWalkCycleSpeed = 2.5f;

std::shared_ptr<const eng::AnimatorController> TitanMotion();

}  // namespace Tolvik::Level
