// The scene's assets, camera rig, game state and level loader.
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/drawing/learn.h"
#include "game/level/level_manager.h"
#include "game/scene/game_assets.h"
#include "game/scene/scene_builders.h"
#include "game/state/static_manager.h"

namespace Tolvik::Level {

// Has to run before the other builders that go through parts.assets: BuildGameState reads
// settingsLevel from it and BuildDrawing adds its pattern sprites to it.
void BuildAssets(eng::Scene& scene, const Content& content, SceneParts& parts) {
  GameAssets& assets = scene.CreateObject("Assets").AddComponent<GameAssets>();
  assets.content = content;
  assets.settingsLevel = std::make_shared<SettingsLevel>(content.settingsLevel);
  for (const auto& [name, weapon] : content.weapons) assets.weapons[name] = std::make_shared<SettingsWeapon>(weapon);
  parts.assets = assets;
}

// The gun mount hangs from the rig and the shooting position from the camera, so moving the camera
// within the rig shifts the second but not the first. BuildDrawing needs parts.camera from here as
// the parent of its objects.
void BuildCameraRig(eng::Scene& scene, const Content&, SceneParts& parts) {
  eng::GameObject& rig = scene.CreateObject("CameraRig");
  rig.transform().SetPosition({0.0f, 3.0f, 0.0f});
  eng::GameObject& cameraObject = scene.CreateObject("Main Camera", &rig.transform());
  cameraObject.SetTag("MainCamera");
  eng::Camera& camera = cameraObject.AddComponent<eng::Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 5.0f;
  camera.fieldOfView = 60.0f;
  eng::GameObject& mount = scene.CreateObject("GunMount", &rig.transform());
  eng::GameObject& shooting = scene.CreateObject("ShotingPosition", &cameraObject.transform());
  shooting.transform().SetLocalPosition({0.45f, -0.7f, 2.2f});
  parts.cameraRig = rig;
  parts.camera = camera;
  parts.gunMount = mount;
  parts.shotingPosition = shooting;
}

// Comes after BuildAssets, whose settingsLevel it hands to the loader, and before BuildDrawing,
// which writes to parts.levelManager.
void BuildGameState(eng::Scene& scene, const Content& content, const SceneOptions& options, SceneParts& parts) {
  eng::GameObject& object = scene.CreateObject("GameState");
  auto& state = object.AddComponent<Tolvik::Utils::StaticManager>();
  auto& loader = object.AddComponent<LevelManager>();
  state.playerData = content.playerData;
  state.uniqueLevelsCount = content.uniqueLevelsCount;
  state.levelManager = loader;
  // The flag tells a requested level 0 from no request: both leave debugLevel at 0, but only the
  // request sets debugMode.
  state.debugMode = options.debugLevel.has_value();
  state.debugLevel = options.debugLevel.value_or(0);
  loader.settingsLevel = parts.assets->settingsLevel;
  parts.gameState = state;
  parts.levelManager = loader;
}

}  // namespace Tolvik::Level
