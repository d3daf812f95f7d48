// The battle controller with its travel component, and the environments it switches per level.
#include "engine/core/game_object.h"
#include "game/battle/battle_manager.h"
#include "game/battle/move_in_level.h"
#include "game/scene/game_assets.h"
#include "game/scene/scene_builders.h"

namespace Tolvik::Level {

void BuildBattle(eng::Scene& scene, const Content& content, SceneParts& parts) {
  eng::GameObject& object = scene.CreateObject("Battle");
  auto& battle = object.AddComponent<BattleManager>();
  auto& move = parts.cameraRig->AddComponent<MoveInLevel>();
  move.SetEnabled(false);
  battle.shotingPosition = parts.shotingPosition;
  battle.parentGun = parts.gunMount;
  battle.moveInLevel = move;
  battle.StartPointRespawn = content.scene.StartPointRespawn;
  battle.DirectionGenerateTitan = content.scene.DirectionGenerateTitan;
  battle.configuredPointsRespawn = {{content.scene.StartPointRespawn, content.scene.DirectionGenerateTitan}};
  parts.battle = battle;
  parts.moveInLevel = move;
}

void BuildEnvironments(eng::Scene& scene, const Content& content, SceneParts& parts) {
  eng::GameObject& root = scene.CreateObject("Environments");
  parts.environments = root;
  for (const auto& [name, environment] : content.environments) {
    eng::GameObject& object = scene.CreateObject(name, &root.transform());
    object.SetActive(false);
    parts.battle->Enviroments.push_back(object);
    // A level names its environment; the scene holds one object per name, switched by the loader.
    parts.assets->AddTemplate("environments", name, eng::Template(name, [name](eng::Scene& s) -> eng::GameObject& {
                                return s.CreateObject(name);
                              }));
  }
}

}  // namespace Tolvik::Level
