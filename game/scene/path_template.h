// Travel path templates: a spline through the path's points with its battle-place triggers, and
// the money pick-ups the rider collects on the way.
#pragma once
#include "engine/core/scene.h"
#include "game/content/kinds.h"

namespace Tolvik::Level {

// The triggers go into the path's first group, in the order the content lists them.
inline constexpr const char* kPathStopsGroup = "Stops";
// The pick-ups hang this far below the path, where the player's body passes on the rig.
inline constexpr float kPickupDrop = 2.2f;

eng::Template MakePathTemplate(const PathData& path);

}  // namespace Tolvik::Level
