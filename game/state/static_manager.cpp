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
}

void StaticManager::Start() {
  if (instance.Get() != this) return;  // a duplicate on its way out
  InitRandomLevels(uniqueLevelsCount);
  LoadPlayerData();
}

void StaticManager::OnApplicationPause(bool paused) {
  if (paused && instance.Get() == this) SavePlayerData();
}

void StaticManager::OnApplicationQuit() {
  if (instance.Get() == this) SavePlayerData();
}

int32_t StaticManager::GetLevelID() {
  if (!instance || levelID <= instance->uniqueLevelsCount - 1) return levelID;
  if (!instance->playerData.allLevelComplete) {
    TolvalyticsManager::AllLevelsComplete();
    instance->playerData.allLevelComplete = true;
  }
  TolvalyticsManager::SetLevelsRandomizer(true);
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
  instance->playerData.setMoney(SaturatingAdd(instance->playerData.money(), -static_cast<int64_t>(count)));
  ValueChanged();
}

void StaticManager::AddMoneyOnLevel(int32_t count) {
  moneyCollectedOnLevel = SaturatingAdd(moneyCollectedOnLevel, count);
  ValueChanged();
}

void StaticManager::ValueChanged() {
  if (onValueChange.empty()) return;
  onValueChange();
  LightVibrate();
}

void StaticManager::Restart() {
  moneyCollectedOnLevel = 0;
  starsCollected = 2;
  currentMoneyMultiplier = 0.0f;
  if (!onRestart.empty()) onRestart();
}

void StaticManager::LoadNextLevel() {
  if (instance && instance->levelManager) instance->levelManager->LoadLevelFromResources();
}

void StaticManager::InitRandomLevels(int32_t levelsCount) { randomLevelsNoRepeate.SetCount(levelsCount); }

void StaticManager::KeepDamagedRecord(const std::string& text, const std::string& why) {
  // An older damaged copy is kept too: the first free key of "PlayerData.damaged", ".2", ".3"...
  std::string key = kDamagedPlayerKey;
  for (int n = 2; eng::Settings::HasKey(key) && eng::Settings::GetString(key) != text; ++n)
    key = std::string(kDamagedPlayerKey) + "." + std::to_string(n);
  eng::Settings::SetString(key, text);
  eng::LogWarning("The stored player record cannot be read (" + why + "); it is kept under \"" + key +
                  "\" and the game goes on with the first-start record.");
}

void StaticManager::LoadPlayerData() {
  if (!instance) return;
  if (!instance->debugMode) {
    levelID = eng::Settings::GetInt(kLevelKey, 0);
    if (levelID < 0) {
      // No level counter can be negative: the store is damaged. Keep the value, start over.
      eng::Settings::SetInt(kDamagedLevelKey, levelID);
      eng::LogWarning("The stored level counter " + std::to_string(levelID) + " cannot be right; it is kept under \"" +
                      kDamagedLevelKey + "\" and the game starts from the first level.");
      levelID = 0;
    }
  }
  if (eng::Settings::HasKey(kPlayerKey)) {
    const std::string text = eng::Settings::GetString(kPlayerKey);
    std::string why;
    if (auto stored = PlayerDataFromJson(text, &why))
      instance->playerData = std::move(*stored);
    else
      KeepDamagedRecord(text, why);
  }
  if (instance->levelManager) instance->levelManager->LoadLevelFromResources();
  if (Tolvik::UI::UIManager::instance)
    Tolvik::UI::UIManager::instance->SetUpgradesStats(instance->playerData.playerUpgradeData);
  ValueChanged();
}

void StaticManager::SavePlayerData() {
  eng::Settings::SetInt(kLevelKey, levelID);
  if (instance) eng::Settings::SetString(kPlayerKey, ToJson(instance->playerData));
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
}

}  // namespace Tolvik::Utils
