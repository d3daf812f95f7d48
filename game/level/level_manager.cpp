/*
 * Chooses a record from the level list by StaticManager's level ID and hands its values to the
 * drawing screen, the battle and the travel component. Weapon progress is then moved on and shown
 * on the win screen, and last the battle is restarted and the environment switched on. The
 * managers are reached through their static instances, and one that is absent has its part
 * skipped. The battle receives pointers into the record, not copies.
 */
#include "game/level/level_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/battle/battle_manager.h"
#include "game/battle/move_in_level.h"
#include "game/battle/air_raid.h"
#include "game/drawing/create_gun_screen.h"
#include "game/drawing/learn.h"
#include "game/drawing/line_creator.h"
#include "engine/ui/image.h"
#include "game/ui/canvas_group_window.h"
#include "game/ui/ui_manager.h"
#include "game/ui/win_screen.h"
#include "game/state/saturating.h"
#include "game/state/static_manager.h"

namespace Tolvik::Level {

using Tolvik::Utils::StaticManager;

void LevelManager::LoadLevelFromResources() {
  int32_t index = StaticManager::GetLevelID();
  if (index < 2) {
    if (learn) learn->gameObject().SetActive(true);
  } else if (index > 10) {
    // Only the local index is replaced. With level ID 12 a random earlier record is played, while
    // GetLevelID() still gives 12 to the weapon progress below.
    index = eng::Random::Range(1, 9);
  }
  // The negative test must come before the cast, which would turn -1 into a huge unsigned value.
  // Returning here leaves levelIndex and the running battle as they were.
  if (!settingsLevel || index < 0 || static_cast<size_t>(index) >= settingsLevel->levelDatas.size()) {
    eng::LogError("No level record " + std::to_string(index) + " in the level list; the level is not loaded.");
    return;
  }
  const LevelData& record = settingsLevel->levelDatas[static_cast<size_t>(index)];
  levelIndex = index;
  Tolvik::UI::UIManager* ui = Tolvik::UI::UIManager::instance.Get();

  if (ui && ui->createGunScreen)
    if (auto* screen = ui->createGunScreen->GetComponent<CreateGunScreen>()) {
      screen->PatternImgWeapon = record.PatternImgWithWeapon.asset;
      if (screen->lineCreator) screen->lineCreator->CointInk = record.CountInk;
    }

  BattleManager* battle = BattleManager::instance.Get();
  if (battle) {
    battle->CountWave = record.CountWaveTitan;
    // This points into settingsLevel, as do CurrWeaponData and ListPointsRespawn, so the list must
    // stay alive and unchanged while the battle uses them.
    battle->TitanPrefabs = &record.ListTitanOnTheLevel;
    battle->timeGenerationTitan = record.TimeGenerationTitan;
    battle->CurrWeaponData = record.settingsWeapon ? &record.settingsWeapon->weaponData : nullptr;
    battle->CountMiniBoss = record.CountMiniBoss;
    battle->MiniBossTitanSettings = record.MiniBossTitanSettings;
  }
  if (ui && ui->inGameGroup)
    if (auto* airRaid = ui->inGameGroup->GetComponentInChildren<AirRaid>()) airRaid->RestartAirStrike();
  if (battle) {
    battle->TypeWeapon = record.TypeWeapon;
    MoveInLevel* move = battle->moveInLevel.Get();
    // The flag alone is not enough: front() below needs at least one place, so a travelling level
    // without places is run as a standing one.
    if (record.EnableMovingInLevel && !record.ListRespawnPoints.empty()) {
      if (move) move->SetEnabled(true);
      BattleManager::EnableMoveInLevel = true;
      battle->prefabPath = record.prefabPathMove;
      battle->ListPointsRespawn = &record.ListRespawnPoints;
      battle->TimeAfterTransition = record.TimeAfterTransition;
      battle->CountTitanInCurrPlace = record.CountTitanAtMovingTitan;
      battle->DirectionGenerateTitan = record.ListRespawnPoints.front().Direction;
      if (move) {
        move->IsLookAt = record.IsLookAtCamera;
        move->speed = record.SpeedMoveInLevel;
      }
    } else {
      BattleManager::EnableMoveInLevel = false;
      if (move) move->SetEnabled(false);
    }
  }

  if (StaticManager::instance) {
    Tolvik::Utils::PlayerData& player = StaticManager::instance->playerData;
    // Reaching the unlock level starts the next stretch. If the unlock level is 3 and level ID 3
    // is loaded, the next unlock becomes 5 and progress counts from 3.
    if (StaticManager::GetLevelID() == player.LevelForOpenNewWeapon) {
      player.LevelForOpenNewWeapon = Tolvik::Utils::SaturatingAdd(player.LevelForOpenNewWeapon, 2);
      player.LevelStartProgressForOpenNewWeapon = StaticManager::GetLevelID();
    }
  }

  if (StaticManager::instance) {
    // Read after the step above, so the win screen gets the picture of the new target. A target
    // past the end of the list stops the weapon progress instead.
    const int32_t next = StaticManager::instance->playerData.LevelForOpenNewWeapon;
    if (next >= 0 && static_cast<size_t>(next) < settingsLevel->levelDatas.size()) {
      if (ui && ui->winScreen)
        if (auto* win = ui->winScreen->GetComponent<Tolvik::UI::WinScreen>(); win && win->ImageProgress)
          win->ImageProgress->sprite = settingsLevel->levelDatas[static_cast<size_t>(next)].PatternImgWithWeapon.asset;
      Tolvik::UI::WinScreen::SetStopProgressWeapon(false);
    } else {
      Tolvik::UI::WinScreen::SetStopProgressWeapon(true);
    }
  }

  // The restart comes after the record's values are written. The first environment of the record's
  // name is then switched on; without a match none is.
  if (battle) {
    battle->RestarGame();
    for (const auto& environment : battle->Enviroments)
      if (environment && environment->name() == record.Enviroment.name) {
        environment->SetActive(true);
        break;
      }
  }
}

}  // namespace Tolvik::Level
