// The drawing component and the drawing tutorial.
#include "engine/core/game_object.h"
#include "game/drawing/learn.h"
#include "game/drawing/line_creator.h"
#include "game/level/level_manager.h"
#include "game/scene/scene_builders.h"

namespace Tolvik::Level {

void BuildDrawing(eng::Scene& scene, const Content& content, SceneParts& parts) {
  auto& lines = scene.CreateObject("LineCreator").AddComponent<LineCreator>();
  lines.WasteInk = content.scene.WasteInk;
  eng::GameObject& tutorial = scene.CreateObject("Learn");
  auto& learn = tutorial.AddComponent<Learn>();
  tutorial.SetActive(false);
  parts.levelManager->learn = learn;
  parts.lineCreator = lines;
  parts.learn = learn;
}

}  // namespace Tolvik::Level
