// The battle controller with its travel component.
#include "engine/core/game_object.h"
#include "game/battle/battle_manager.h"
#include "game/battle/move_in_level.h"
#include "game/scene/scene_builders.h"

namespace Tolvik::Level {

// Needs cameraRig, shotingPosition and gunMount already set in parts. It must run before
// BuildBattleRig, which dereferences the battle and moveInLevel stored here.
void BuildBattle(eng::Scene& scene, const Content& content, SceneParts& parts) {
  eng::GameObject& object = scene.CreateObject("Battle");
  auto& battle = object.AddComponent<BattleManager>();
  auto& move = parts.cameraRig->AddComponent<MoveInLevel>();
  // Travel stays off until LoadLevelFromResources applies a level that moves.
  move.SetEnabled(false);
  battle.shotingPosition = parts.shotingPosition;
  battle.parentGun = parts.gunMount;
  battle.moveInLevel = move;
  battle.StartPointRespawn = content.scene.StartPointRespawn;
  battle.DirectionGenerateTitan = content.scene.DirectionGenerateTitan;
  // A single starting place; BuildBattleRig later replaces it with a row of six.
  battle.configuredPointsRespawn = {{content.scene.StartPointRespawn, content.scene.DirectionGenerateTitan}};
  parts.battle = battle;
  parts.moveInLevel = move;
}

}  // namespace Tolvik::Level
