/*
 * Builds a path object from content: the spline first, then its stops, then the money along it.
 */
#include "game/scene/path_template.h"

#include "engine/core/game_object.h"
#include "engine/path/spline_path.h"
#include "game/scene/money_pickups.h"

namespace Tolvik::Level {

eng::Template MakePathTemplate(const PathData& path) {
  return eng::Template(path.name, [path](eng::Scene& scene) -> eng::GameObject& {
    eng::GameObject& object = scene.CreateObject(path.name);
    auto& spline = object.AddComponent<eng::SplinePath>();
    spline.SetPoints(path.points);
    // Stops are named from one: index 0 becomes "Place1".
    for (size_t i = 0; i < path.triggers.size(); ++i)
      spline.AddTrigger(kPathStopsGroup, path.triggers[i], "Place" + std::to_string(i + 1));
    // Pick-ups are placed by evaluating the spline, so its points must already be set.
    AddMoneyPickups(scene, spline, path);
    return object;
  });
}

}  // namespace Tolvik::Level
