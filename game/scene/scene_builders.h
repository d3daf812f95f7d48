// The builders BuildGameScene calls in order, one per part of the scene. Each makes its objects
// (inside the scene's build batch), registers its templates and sprites with the scene's assets
// and fills in its entries of SceneParts.
#pragma once
#include "game/content/content.h"
#include "game/scene/game_scene.h"
#include "game/scene/scene_parts.h"

namespace Tolvik::UI {
class UIManager;
}

namespace Tolvik::Level {

void BuildAssets(eng::Scene& scene, const Content& content, SceneParts& parts);
void BuildCameraRig(eng::Scene& scene, const Content& content, SceneParts& parts);
void BuildGameState(eng::Scene& scene, const Content& content, const SceneOptions& options, SceneParts& parts);
void BuildBattle(eng::Scene& scene, const Content& content, SceneParts& parts);
void BuildDrawing(eng::Scene& scene, const Content& content, const SceneOptions& options, SceneParts& parts);
void BuildEnvironments(eng::Scene& scene, const Content& content, SceneParts& parts);
void BuildWindows(eng::Scene& scene, const Content& content, SceneParts& parts);
// The road hint in the battle window, which its own button puts away; called by BuildWindows.
void BuildRoadTutorial(eng::Scene& scene, eng::GameObject& window, Tolvik::UI::UIManager& ui);
void BuildBattleRig(eng::Scene& scene, const Content& content, SceneParts& parts);
// The contents of the draw-the-weapon window and its CreateGunScreen; after BuildDrawing.
void BuildCreateGunWindow(eng::Scene& scene, SceneParts& parts, eng::GameObject& window);
// The pause button and window; after BuildWindows. Applies the stored sound, music and vibration
// switches (`mute`: sound and music off for this run only).
void BuildPauseWindow(eng::Scene& scene, const Content& content, bool mute, SceneParts& parts);
// Loads every sound the content names into the audio service and notes its id on the reference.
void LoadSounds(Content& content);
void BuildLevelLook(eng::Scene& scene, const Content& content, SceneParts& parts);
void BuildAnalytics(eng::Scene& scene, const Content& content, SceneParts& parts);
void BuildScenery(eng::Scene& scene, const Content& content, SceneParts& parts);
void BuildSaveNotice(eng::Scene& scene, SceneParts& parts);

// The analytics layer, its adapters and clients as at the start of the program.
void ResetAnalyticsStatics();

}  // namespace Tolvik::Level
