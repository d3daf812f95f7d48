#include "game/battle/battle_manager.h"

#include "engine/core/game_object.h"
#include "game/ui/level_progression.h"

void BattleManager::Awake() { instance = this; }

void BattleManager::RestarGame() {
  SetIsBattle(false);
  for (const auto& environment : Enviroments)
    if (environment) environment->SetActive(false);
  if (Tolvik::UI::LevelProgression::levelProgression)
    Tolvik::UI::LevelProgression::levelProgression->CountTitanWave = CountWave;
}

void BattleManager::ResetStatics() {
  instance.Reset();
  EnableMoveInLevel = false;
  isBattle_ = false;
}
