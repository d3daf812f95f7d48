// The main objects of the game scene, handed from one scene builder to the next so each can hang
// its own pieces on them.
#pragma once
#include "engine/core/object.h"
#include "engine/core/scene.h"

class BattleManager;
class MoveInLevel;
class LineCreator;
class Learn;
namespace eng {
class Camera;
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
};

}  // namespace Tolvik::Level
