// What the built-in player sees along a line from the muzzle: the first thing on it that would
// stop a shot. Shots in flight and triggers (money on the path) do not stop one; anything solid
// does, pieces knocked loose while they fall included.
#pragma once
#include "engine/core/math.h"

class TitanController;

namespace app {

// True when the first thing that would stop a shot on the line from `from` through `point`,
// within `reach`, is a part of `titan`.
bool FirstStopIsTitan(const TitanController& titan, const eng::Vec3& from, const eng::Vec3& point, float reach);

}  // namespace app
