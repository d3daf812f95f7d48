// Money pick-ups along a travel path: coins at the path's money positions, at the height of the
// player's body as it rides past, each a trigger that pays once.
#pragma once
#include "engine/core/scene.h"
#include "engine/path/spline_path.h"
#include "game/content/kinds.h"

namespace Tolvik::Level {

// Adds the pick-ups of `data` as children of the path's object (before it is placed in the world).
void AddMoneyPickups(eng::Scene& scene, const eng::SplinePath& path, const PathData& data);

}  // namespace Tolvik::Level
