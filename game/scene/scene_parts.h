// The main objects of the game scene, handed from one scene builder to the next so each can hang
// its own pieces on them.
#pragma once
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include <vector>

class BattleManager;
class MoveInLevel;
class LineCreator;
class Learn;
namespace eng {
class Button;
class Camera;
class Canvas;
}
namespace Tolvik::UI {
class CanvasGroupWindow;
class UIManager;
class PauseWindow;
}

namespace Tolvik::Utils {
class StaticManager;
}

namespace Tolvik::Level {

class GameAssets;
class LevelManager;

struct SceneParts {
  eng::Ref<GameAssets> assets;
  eng::Ref<Tolvik::Utils::StaticManager> gameState;
  eng::Ref<LevelManager> levelManager;
  eng::Ref<eng::GameObject> cameraRig;   // turned by the aim control; carries the main camera
  eng::Ref<eng::Camera> camera;         // the main camera
  eng::Ref<eng::GameObject> gunMount;    // parent of the strokes and of the gun
  eng::Ref<eng::GameObject> shotingPosition;
  eng::Ref<BattleManager> battle;
  eng::Ref<MoveInLevel> moveInLevel;
  eng::Ref<eng::GameObject> environments;  // parent of one object per environment
  eng::Ref<LineCreator> lineCreator;
  eng::Ref<Learn> learn;
  eng::Ref<eng::Canvas> canvas;  // the screen canvas of every window
  eng::Ref<Tolvik::UI::UIManager> ui;
  eng::Ref<Tolvik::UI::CanvasGroupWindow> menuGroup, inGameGroup, createGunScreen, winScreen, loseScreen;
  std::vector<eng::Ref<eng::Button>> upgradeButtons;  // in track order
  eng::Ref<Tolvik::UI::PauseWindow> pauseWindow;
  eng::Ref<eng::Button> pauseButton;  // the button in the top corner that opens it
};

}  // namespace Tolvik::Level
