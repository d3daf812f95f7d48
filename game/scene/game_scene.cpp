/*
 * Runs the scene's builders in a fixed order and returns the parts they filled in. Later builders
 * use what earlier ones left in the parts, such as the camera, so reordering the calls can leave
 * them without it.
 */
#include "game/scene/game_scene.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/battle/battle_manager.h"
#include "game/drawing/line_creator.h"
#include "game/scene/game_assets.h"
#include "game/scene/scene_builders.h"
#include "game/state/static_manager.h"
#include "game/ui/level_progression.h"
#include "game/ui/ui_manager.h"
#include "game/ui/pause_window.h"
#include "game/ui/win_screen.h"
#include "engine/platform/application.h"
#include "game/state/game_sounds.h"

namespace Tolvik::Level {

SceneParts BuildGameScene(eng::Scene& scene, const Content& named, const SceneOptions& options) {
  SceneParts parts;
  // A copy, because LoadSounds writes the loaded ids into it; it runs before the builders so that
  // templates capture finished ids.
  Content content = named;
  LoadSounds(content);
  scene.Batch([&] {
    BuildAssets(scene, content, parts);
    BuildCameraRig(scene, content, parts);
    BuildGameState(scene, content, options, parts);
    BuildBattle(scene, content, parts);
    BuildDrawing(scene, content, options, parts);
    BuildEnvironments(scene, content, parts);
    BuildWindows(scene, content, parts);
    BuildPauseWindow(scene, content, options.mute, parts);
    BuildBattleRig(scene, content, parts);
    BuildLevelLook(scene, content, parts);
    BuildAnalytics(scene, content, parts);
    BuildScenery(scene, content, parts);
    BuildSaveNotice(scene, parts);
    // Last, since a template or sprite registered after this would not be linked.
    parts.assets->ResolveReferences();
  });
  return parts;
}

// A class that gains static state needs its reset added here, or values from one run carry into
// the next.
void ResetGameStatics() {
  Tolvik::Utils::StaticManager::ResetStatics();
  BattleManager::ResetStatics();
  LineCreator::ResetStatics();
  Tolvik::UI::UIManager::ResetStatics();
  Tolvik::UI::LevelProgression::ResetStatics();
  Tolvik::UI::WinScreen::ResetStatics();
  ResetAnalyticsStatics();
  Tolvik::UI::PauseWindow::ResetStatics();
  Tolvik::Utils::GameSounds::ResetStatics();
  eng::Application::quitRequested = false;
}

}  // namespace Tolvik::Level
