/*
 * Keeps one StaticManager across scene loads and runs money, the choice of level, vibration and
 * saving through it. Awake claims the instance; Start then fills the random level pool and reads
 * the stored progress, which ends by loading the level and telling the listeners. Changes to money
 * go out through ValueChanged, and progress reaches the store through SavePlayerData, here on
 * pause and on quit. Without an instance the player's balance cannot change, while the level
 * counter and the money collected on a level are static and still work.
 */
#include "game/state/static_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/haptics.h"
#include "engine/storage/settings.h"
#include "game/analytics/tolvalytics_manager.h"
#include "game/level/level_manager.h"
#include "game/state/saturating.h"
#include "game/ui/ui_manager.h"

namespace Tolvik::Utils {

using Tolvik::Scripts::Tolvalytics::TolvalyticsManager;

void StaticManager::Awake() {
  if (debugMode) levelID = debugLevel;
  eng::Time::vSyncCount = 0;
  eng::Time::targetFrameRate = 120;
  if (instance) {
    scene().Destroy(gameObject());
    return;
  }
  instance = this;
  scene().KeepAcrossLoads(gameObject());
}

void StaticManager::Start() {
  if (instance.Get() != this) return;  // a duplicate on its way out
  // The pool needs its count before LoadPlayerData starts a level load: with a count of 0 a draw
  // gives -1.
  InitRandomLevels(uniqueLevelsCount);
  LoadPlayerData();
}

// A debug run starts wherever the developer asked: pausing or quitting it must not overwrite the
// player's own progress.
void StaticManager::OnApplicationPause(bool paused) {
  if (paused && instance.Get() == this && !debugMode && playerDataLoaded_) SavePlayerData();
}

void StaticManager::OnApplicationQuit() {
  if (instance.Get() == this && !debugMode && playerDataLoaded_) SavePlayerData();
}

int32_t StaticManager::GetLevelID() {
  // With 10 unique levels, counters 0 to 9 are played as they are, and from 10 on the index is
  // drawn from the pool.
  if (!instance || levelID <= instance->uniqueLevelsCount - 1) return levelID;
  if (!instance->playerData.allLevelComplete) {
    TolvalyticsManager::AllLevelsComplete();
    instance->playerData.allLevelComplete = true;
  }
  TolvalyticsManager::SetLevelsRandomizer(true);
  // Draws once per counter value: repeated calls at 10 return the same index, and reaching 11
  // draws a new one. A negative index means that nothing has been drawn yet, so the draw is tried
  // again.
  if (restartLevelFor != levelID || restartLevelID < 0) {
    restartLevelID = randomLevelsNoRepeate.GetAvailable();
    restartLevelFor = levelID;
  }
  return restartLevelID;
}

void StaticManager::AddMoney(int32_t count) {
  if (!instance) return;
  instance->playerData.setMoney(SaturatingAdd(instance->playerData.money(), count));
  ValueChanged();
}

void StaticManager::SubstractMoney(int32_t count) {
  if (!instance) return;
  // Widened before the negation, because the lowest 32-bit value has no positive counterpart in 32
  // bits.
  instance->playerData.setMoney(SaturatingAdd(instance->playerData.money(), -static_cast<int64_t>(count)));
  ValueChanged();
}

void StaticManager::AddMoneyOnLevel(int32_t count) {
  moneyCollectedOnLevel = SaturatingAdd(moneyCollectedOnLevel, count);
  ValueChanged();
}

void StaticManager::ValueChanged() {
  // With no listener there is no vibration either.
  if (onValueChange.empty()) return;
  onValueChange();
  LightVibrate();
}

void StaticManager::Restart() {
  // These are set before the event, so listeners already see the new values. They differ from the
  // application's starting values in ResetStatics, 500 and 1.0.
  moneyCollectedOnLevel = 0;
  starsCollected = 2;
  currentMoneyMultiplier = 0.0f;
  if (!onRestart.empty()) onRestart();
}

void StaticManager::LoadNextLevel() {
  if (instance && instance->levelManager) instance->levelManager->LoadLevelFromResources();
}

void StaticManager::InitRandomLevels(int32_t levelsCount) { randomLevelsNoRepeate.SetCount(levelsCount); }

void StaticManager::KeepDamaged(const char* key, const std::string& what, const std::string& why,
                                const char* outcome) {
  const std::string aside = eng::Settings::KeepAside(key);
  eng::LogWarning("The stored " + what + " cannot be right (" + why + "); it is kept under \"" + aside +
                  "\" and the game " + outcome + ".");
}

// The level counter as stored: a whole number from 0. Anything else (a text, a number beyond the
// 32-bit range, a negative count) is damage, kept aside and never wrapped into range.
int32_t StaticManager::LoadLevelCounter() {
  const std::optional<eng::Settings::Value> stored = eng::Settings::Get(kLevelKey);
  if (!stored) return 0;
  using Kind = eng::Settings::Value::Kind;
  if (stored->kind == Kind::Int && stored->number >= 0 && stored->number <= INT32_MAX)
    return static_cast<int32_t>(stored->number);
  const std::string shown = stored->kind == Kind::Int    ? std::to_string(stored->number)
                            : stored->kind == Kind::Text ? "\"" + stored->text.substr(0, 40) + "\""
                                                         : "of a kind this game does not know";
  KeepDamaged(kLevelKey, "level counter " + shown,
              stored->kind == Kind::Int ? "it is outside 0 to 2147483647" : "it is not a number",
              "starts from the first level");
  return 0;
}

void StaticManager::LoadPlayerData() {
  if (!instance) return;
  // A store that cannot be written has said so already: this run plays without saving.
  saveFailing = eng::Settings::access() == eng::Settings::Access::ReadOnly;
  // A debug run keeps the level that Awake took from debugLevel, but still reads the player record
  // below.
  if (!instance->debugMode) levelID = LoadLevelCounter();
  if (eng::Settings::HasKey(kPlayerKey)) {
    const std::string text = eng::Settings::GetString(kPlayerKey);
    std::string why;
    if (auto stored = PlayerDataFromJson(text, &why))
      instance->playerData = std::move(*stored);
    else
      KeepDamaged(kPlayerKey, "player record", why, "goes on with the first-start record");
  }
  // Set even when no record was found or it was damaged, so a first start can be saved too. The
  // level and the upgrade display come after it because they need the loaded counter and record.
  instance->playerDataLoaded_ = true;
  if (instance->levelManager) instance->levelManager->LoadLevelFromResources();
  if (Tolvik::UI::UIManager::instance)
    Tolvik::UI::UIManager::instance->SetUpgradesStats(instance->playerData.playerUpgradeData);
  ValueChanged();
}

bool StaticManager::SavePlayerData() {
  const bool saved = eng::Settings::Batch([] {
    eng::Settings::SetInt(kLevelKey, levelID);
    if (!instance) return;
    // The reward is added to a copy, so the live balance does not change. With a balance of 300
    // and an unclaimed 50, 350 is stored while the game still shows 300; after the claim the
    // reward is 0, the balance is 350, and a save stores 350 again.
    PlayerData stored = instance->playerData;
    stored.setMoney(SaturatingAdd(stored.money(), unclaimedWinReward));
    eng::Settings::SetString(kPlayerKey, ToJson(stored));
  });
  if (saved) {
    if (saveFailing) eng::Log("Progress is saved again");
    saveFailing = false;
  } else if (!saveFailing) {
    // The flag goes up before the event, so a listener that saves again and fails does not raise
    // it a second time. For a read-only store LoadPlayerData has set the flag already, and a
    // failed save stays quiet.
    saveFailing = true;
    eng::LogError("Progress could not be saved; the last saved progress is kept and saving is tried again at the "
                  "next save point");
    onSaveFailed();
  }
  return saved;
}

void StaticManager::LightVibrate() {
  if (vibrationEnabled) eng::Haptics::Light();
}

void StaticManager::SuccessVibrate() {
  if (vibrationEnabled) eng::Haptics::Success();
}

void StaticManager::FailureVibrate() {
  if (vibrationEnabled) eng::Haptics::Failure();
}

void StaticManager::SelectionVibrate() {
  if (vibrationEnabled) eng::Haptics::Vibrate(30);
}

// Repeats the initial values in the class; a new static member needs its line here too, or its
// value carries over into the next start.
void StaticManager::ResetStatics() {
  instance.Reset();
  levelID = 0;
  starsCollected = 2;
  moneyCollectedOnLevel = 500;
  currentMoneyMultiplier = 1.0f;
  randomLevelsNoRepeate = RandomNoRepeate{};
  vibrationEnabled = true;
  restartLevelID = -1;
  restartLevelFor = -1;
  onValueChange.Clear();
  onRestart.Clear();
  unclaimedWinReward = 0;
  onSaveFailed.Clear();
  saveFailing = false;
}

}  // namespace Tolvik::Utils
