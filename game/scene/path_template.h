// Travel path templates: a spline through the path's points with its battle-place triggers.
#pragma once
#include "engine/core/scene.h"
#include "game/content/kinds.h"

namespace Tolvik::Level {

// The triggers go into the path's first group, in the order the content lists them.
inline constexpr const char* kPathStopsGroup = "Stops";

eng::Template MakePathTemplate(const PathData& path);

}  // namespace Tolvik::Level
