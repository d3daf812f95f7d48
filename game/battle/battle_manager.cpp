#include "game/battle/battle_manager.h"

#include "engine/core/game_object.h"

void BattleManager::Awake() { instance = this; }

void BattleManager::RestarGame() {
  SetIsBattle(false);
  for (const auto& environment : Enviroments)
    if (environment) environment->SetActive(false);
}

void BattleManager::ResetStatics() {
  instance.Reset();
  EnableMoveInLevel = false;
  isBattle_ = false;
}
