// The battle controller's waves: the spawn timer, mini-bosses, spawn rows of the battle places,
// the count of dead titans and the win check.
#include <algorithm>
#include <climits>

#include "engine/control/pitch_yaw_touch_driver.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/battle/battle_manager.h"
#include "game/battle/move_in_level.h"
#include "game/battle/titan_controller.h"
#include "game/battle/weapon.h"
#include "game/content/spawn_rows.h"
#include "game/state/game_sounds.h"
#include "game/state/static_manager.h"
#include "game/ui/level_progression.h"
#include "game/ui/canvas_group_window.h"
#include "game/ui/ui_manager.h"

namespace {

float FacingDegrees(Direction direction) {
  switch (direction) {
    case Direction::Top: return 180.0f;
    case Direction::Down: return 270.0f;
    case Direction::Left:
    case Direction::Right: return 90.0f;
  }
  // Reached only by a value outside the four enumerators; without it the function could run off
  // its end with no result.
  return 90.0f;
}
}  // namespace

// Does nothing while StopGeneration is set: the timer stands still, and the win check below waits
// too.
void BattleManager::SpawnStep() {
  if (StopGeneration) return;
  time += eng::Time::deltaTime;
  if (time > timeGenerationTitan && CurrCountTitan < CountWave) {
    if (EnableMoveInLevel) {
      // The place's last titan takes the else branch, so the counter stops one short. With
      // CountTitanInCurrPlace at 3 and the counter at 0, two titans raise it to 2 and the third
      // closes the place.
      if (CurrCountTitanInCurrPlace < CountTitanInCurrPlace - 1) {
        ++CurrCountTitanInCurrPlace;
        time = 0.0f;
      } else {
        StopGeneration = true;
        // The timer is preset instead of zeroed, so once StopGeneration is lifted the next titan
        // waits only for what is left up to timeGenerationTitan.
        time = TimeAfterTransition;
      }
    } else {
      time = 0.0f;
    }
    // Counted before the spawn and even if GenerateTitan finds nothing to create, so a missing
    // template cannot keep the wave from reaching CountWave. GenerateTitan also relies on the
    // raised number to pick mini-bosses.
    ++CurrCountTitan;
    GenerateTitan();
  }
  // With the whole wave sent, each pass drops references to titans that no longer exist; otherwise
  // one removed without announcing its death would hold back the win. The win itself comes on a
  // later pass that finds the list empty.
  if (CurrCountTitan == CountWave) {
    if (titanControllers.empty())
      Win();
    else
      std::erase_if(titanControllers, [](const eng::Ref<TitanController>& titan) { return !titan; });
  }
}

void BattleManager::Win() {
  int& levelID = Tolvik::Utils::StaticManager::levelID;
  // levelID refers to the shared static, so this moves the game on to the next level. The bound
  // avoids signed overflow.
  if (levelID < INT_MAX) ++levelID;
  SetIsBattle(false);
  if (Tolvik::UI::UIManager::instance && Tolvik::UI::UIManager::instance->winScreen)
    Tolvik::UI::UIManager::instance->winScreen->ShowWindow();
  Tolvik::Utils::GameSounds::Play(Tolvik::Utils::GameSounds::sounds.win);
  // Pushes the count past CountWave, for example from 10 to 11, so the equality test in SpawnStep
  // fails from now on and the win is handed out once.
  ++CurrCountTitan;
}

void BattleManager::GenerateTitan() {
  if (!TitanPrefabs || TitanPrefabs->empty()) {
    eng::LogWarning("BattleManager: the level has no titan kinds; nothing spawns");
    return;
  }
  const std::vector<DataTitanOnTheLevel>& kinds = *TitanPrefabs;
  const int k = eng::Random::Range(0, static_cast<int>(kinds.size()));
  const float facing = FacingDegrees(DirectionGenerateTitan);
  // Every q-th titan is a mini-boss; without mini-bosses on the level there is no q.
  const int q = CountMiniBoss > 0 ? CountWave / CountMiniBoss : 0;
  // With 10 titans and 3 mini-bosses q is 3: while CurrCountMiniBoss is 1 the third titan matches,
  // at 2 the sixth, at 3 the ninth. More mini-bosses than titans give q = 0 and none appear.
  const bool miniBoss = q > 0 && CurrCountTitan == q * CurrCountMiniBoss;
  const int places = static_cast<int>(Places().size());
  int r = places > 0 ? eng::Random::Range(0, places) : 0;
  // A travelling level that sends more titans than its places spawn uses the first row.
  const std::vector<eng::Vec3>& row = respawnPoints.empty() ? creationRow : respawnPoints;
  // The index was drawn from the number of places, which can exceed the length of the row; larger
  // draws fall on the last point.
  r = std::min(r, static_cast<int>(row.size()) - 1);

  const DataTitanOnTheLevel& kind = kinds[static_cast<size_t>(k)];
  const AssetRef<eng::Template>& prefab = miniBoss ? MiniBossTitanSettings.PrefabTitanController : kind.PrefabTitanController;
  if (!prefab) {
    eng::LogWarning("BattleManager: titan kind has no template; nothing spawns");
    return;
  }
  eng::GameObject& titanObject = scene().Instantiate(*prefab, row[static_cast<size_t>(r)],
                                                     eng::AngleAxis(facing, eng::kUp));
  if (miniBoss) {
    // Raised only after the mini-boss exists, since the next one is due at q times the new count.
    ++CurrCountMiniBoss;
    Tolvik::Utils::GameSounds::Play(Tolvik::Utils::GameSounds::sounds.bossArrival);
  }
  TitanController* titan = titanObject.GetComponent<TitanController>();
  if (titan) {
    if (weapon) titan->Target = &weapon->gameObject();
    // DeleteTitan is what takes a dead titan off the list and sends the ride on, so each spawned
    // titan must be subscribed.
    titan->OnDead.Add(*this, &BattleManager::DeleteTitan);
    titan->Health = kind.Health;
    titan->Speed = kind.Speed;
    titanControllers.emplace_back(titan);
  }
  if (weapon) weapon->ClearSphere();
}

// Past the last place respawnPoints stays empty, which makes GenerateTitan fall back to
// creationRow.
void BattleManager::UpdateRespawn() {
  ++IndexRespawn;
  respawnPoints.clear();
  if (IndexRespawn < static_cast<int>(Places().size()))
    BuildRow(Places()[static_cast<size_t>(IndexRespawn)], Tolvik::Level::kLaterRowSpacing);
}

void BattleManager::DeleteTitan(TitanController& titanController) {
  if (Tolvik::UI::LevelProgression::levelProgression) ++Tolvik::UI::LevelProgression::levelProgression->currCountTitan;
  std::erase_if(titanControllers, [&](const eng::Ref<TitanController>& titan) { return titan.Get() == &titanController; });
  // StopGeneration means the current place has sent out its last titan, so an empty list here
  // means the place is cleared. Until then, a moment with nobody alive does not start the ride.
  if (StopGeneration && titanControllers.empty()) {
    if (moveInLevel) moveInLevel->StartMove();
    ResetAim();
    if (aimControl) aimControl->SetEnabled(false);
  }
  titanController.OnDead.Remove(*this, &BattleManager::DeleteTitan);
}
