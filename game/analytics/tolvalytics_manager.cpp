/*
 * Keeps the level counters in static state backed by the settings store, and turns calls about
 * levels, tutorials, ads and skins into debug lines and analytics events. Awake loads the
 * counters; LevelStart advances and stores them and works out the loop and the random flag;
 * LevelWin and LevelFailed then report with the values LevelStart left behind. The calls therefore
 * belong in that order, while SetUniqueLevelsCount, SetLevelsRandomizer and LevelRestart shape the
 * next LevelStart.
 */
#include "game/analytics/tolvalytics_manager.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "engine/analytics/mobile_analytics.h"
#include "engine/analytics/progression_analytics.h"
#include "engine/core/log.h"
#include "engine/storage/settings.h"
#include "game/analytics/analytics_text.h"
#include "game/analytics/level_length_timer.h"

namespace Tolvik::Scripts::Tolvalytics {
namespace {

using eng::ProgressionStatus;

// A stored counter from `lowest` up. Anything else (a text, a number beyond the 32-bit range, one
// below `lowest`) is damage: kept aside, logged, and the counter starts again from `fresh`.
int ReadCounter(const char* key, int lowest, int fresh) {
  const std::optional<eng::Settings::Value> stored = eng::Settings::Get(key);
  // A key that was never stored is no damage, so it gives the fresh value without a warning.
  if (!stored) return fresh;
  // The range is tested before the cast, so a stored 3000000000 is rejected rather than narrowed
  // to a wrong int.
  if (stored->kind == eng::Settings::Value::Kind::Int && stored->number >= lowest && stored->number <= INT_MAX) return static_cast<int>(stored->number);
  const std::string aside = eng::Settings::KeepAside(key);
  eng::LogWarning(std::string("Analytics - the stored counter ") + key + " cannot be right; it is kept under \"" +
                  aside + "\" and counts again from " + std::to_string(fresh));
  return fresh;
}

// Counters stop at the top of their range rather than wrap around.
void CountUp(int& counter) {
  if (counter < INT_MAX) ++counter;
}

void SendMobile(const std::string& name, eng::AnalyticsParams params) {
  eng::MobileAnalytics::LogEvent(name, std::move(params));
  eng::MobileAnalytics::Flush();
}

}  // namespace

void TolvalyticsManager::Awake() {
  // A second manager leaves before reading the store, so the shared counters are loaded by the
  // first one alone.
  if (instance) return;
  instance = this;
  _totalLevelStartCounter = ReadCounter(kTotalLevelStartCounterKey, 0, 0);
  _levelIncrementalNumber = ReadCounter(kLevelIncrementalNumberKey, 0, 0);
  // The -1 stands for no level started yet, so a first start of level 0 still counts as new.
  _levelPreviousNumber = ReadCounter(kLevelPreviousNumberKey, -1, -1);
}

void TolvalyticsManager::SetUniqueLevelsCount(int value) {
  // The count divides the incremental number into loops; a count below 1 would divide by zero.
  if (value < 1) {
    eng::LogWarning("Analytics - SetUniqueLevelsCount: ignored " + std::to_string(value) +
                    ", the count of unique levels must be at least 1");
    return;
  }
  _totalUniqueLevelsCount = value;
}

void TolvalyticsManager::SetLevelsRandomizer(bool flag) { _levelRandomizer = flag; }

// The flag waits for the next LevelStart, which uses it up; a LevelFailed logged in between says
// "restart" instead of "lose".
void TolvalyticsManager::LevelRestart() { _isRestart = true; }

void TolvalyticsManager::LevelStart(int levelRealNumber, const std::string& levelType, const std::string& levelDiff) {
  _levelOriginalNumber = levelRealNumber;
  _levelDifficulty = levelDiff;
  _levelType = levelType;

  // The total counts every start, the incremental number only those whose level differs from the
  // one before. From fresh counters, starting levels 3, 3, 4, 3 gives a total of 4 and an
  // incremental number of 3.
  CountUp(_totalLevelStartCounter);
  const bool newLevel = levelRealNumber != _levelPreviousNumber;
  if (newLevel) {
    _levelPreviousNumber = levelRealNumber;
    CountUp(_levelIncrementalNumber);
  }
  // The counters go to the store together: a crash never keeps one step of them without the other.
  eng::Settings::Batch([newLevel] {
    eng::Settings::SetInt(kTotalLevelStartCounterKey, _totalLevelStartCounter);
    if (!newLevel) return;
    eng::Settings::SetInt(kLevelPreviousNumberKey, _levelPreviousNumber);
    eng::Settings::SetInt(kLevelIncrementalNumberKey, _levelIncrementalNumber);
  });
  // With 10 unique levels, incremental number 25 gives 25 / 10 + 1 = loop 3. The sum is made in
  // long long because a counter at INT_MAX with one unique level would reach 2147483648, one more
  // than an int holds; min then brings it back into range.
  _levelLoop = static_cast<int>(
      std::min<long long>(INT_MAX, static_cast<long long>(_levelIncrementalNumber / _totalUniqueLevelsCount) + 1));
  // With the default count of INT_MAX this comparison cannot hold, so no level is marked random
  // until SetUniqueLevelsCount has set a smaller one.
  _levelRandom = _levelRandomizer && _levelIncrementalNumber > _totalUniqueLevelsCount;
  // A restarted level is not marked random, whatever the counters say. Clearing the flag here
  // limits that to a single start.
  if (_isRestart) {
    _isRestart = false;
    _levelRandom = false;
  }

  eng::Log("Analytics - LevelStart: currentLevel: " + std::to_string(_levelIncrementalNumber) +
           " levelName: " + std::to_string(_levelOriginalNumber) +
           " totalLevelsPlayed: " + std::to_string(_totalLevelStartCounter) +
           " levelLoop: " + std::to_string(_levelLoop) + " levelDiff: " + _levelDifficulty +
           " levelRandom: " + BoolText(_levelRandom));
  // Raised after the counters and flags are set, so subscribers read the values of the level now
  // starting.
  OnLevelStart.Invoke();
  eng::ProgressionAnalytics::AddProgressionEvent(ProgressionStatus::Start, std::to_string(_levelIncrementalNumber));
  SendMobile("level_start", {{"level_number", _levelOriginalNumber}, {"level_random", _levelRandom}});
}

void TolvalyticsManager::LevelWin(int score) {
  eng::Log("Analytics - LevelWin: currentLevel: " + std::to_string(_levelIncrementalNumber) +
           " levelName: " + std::to_string(_levelOriginalNumber) +
           " totalLevelsPlayed: " + std::to_string(_totalLevelStartCounter) + " score: " + std::to_string(score) +
           " time: " + FloatText(LevelLengthTimer::Value) + " progress: 100 levelDiff: " + _levelDifficulty);
  // Set before the notification, because subscribers to OnLevelFinish may ask levelWon() which way
  // the level ended.
  _levelWon = true;
  OnLevelFinish.Invoke();
  eng::ProgressionAnalytics::AddProgressionEvent(ProgressionStatus::Complete,
                                                 std::to_string(_levelIncrementalNumber));
  ReportLevelFinish("win");
}

// Progress and score appear in the debug line only; neither of the two events sent carries them.
void TolvalyticsManager::LevelFailed(int progress, int score) {
  eng::Log("Analytics - LevelFailed: currentLevel: " + std::to_string(_levelIncrementalNumber) +
           " levelName: " + std::to_string(_levelOriginalNumber) +
           " totalLevelsPlayed: " + std::to_string(_totalLevelStartCounter) + " levelDiff: " + _levelDifficulty +
           " levelLoop: " + std::to_string(_levelLoop) + " levelRandom: " + BoolText(_levelRandom) +
           " score: " + std::to_string(score) + " time: " + FloatText(LevelLengthTimer::Value) +
           " progress: " + std::to_string(progress) + "Result: " + (_isRestart ? "restart" : "lose"));
  _levelWon = false;
  OnLevelFinish.Invoke();
  eng::ProgressionAnalytics::AddProgressionEvent(ProgressionStatus::Fail, std::to_string(_levelIncrementalNumber));
  ReportLevelFinish("lose");
}

// The level time is read after OnLevelFinish, which stops the timer at the level's length.
void TolvalyticsManager::ReportLevelFinish(const char* result) {
  // The level number and random flag are those of the last LevelStart, so a finish reported
  // without a new start repeats the earlier level's values.
  SendMobile("level_finish", {{"level_number", _levelOriginalNumber},
                              {"level_random", _levelRandom},
                              {"result", std::string(result)},
                              {"time", LevelLengthTimer::Value}});
}

void TolvalyticsManager::LevelUp(int newLevel) {
  eng::Log("Analytics - LevelUp: " + std::to_string(newLevel));
  SendMobile("level_up", {{"level", newLevel}});
}

void TolvalyticsManager::Tutorial(int currentStep) {
  eng::Log("Analytics - Tutorial: " + std::to_string(currentStep));
  // Tutorial steps share the progression events with levels; the prefix keeps step 3 apart from
  // incremental level 3, which is sent as a plain "3".
  eng::ProgressionAnalytics::AddProgressionEvent(ProgressionStatus::Start,
                                                 "tutorial: step_name - " + std::to_string(currentStep));
  SendMobile("tutorial", {{"step_name", currentStep}});
}

void TolvalyticsManager::Log(const std::string& name, const std::string& param1) {
  eng::Log("Analytics - Log: " + name);
  eng::ProgressionAnalytics::AddProgressionEvent(ProgressionStatus::Undefined, "param1 " + param1);
}

void TolvalyticsManager::AdsEvent(const std::string& name, const std::string& adType, const std::string& placement,
                                  const std::string& result, bool connection) {
  SendMobile(name, {{"ad_type", adType}, {"placement", placement}, {"result", result}, {"connection", connection}});
  eng::Log("Ads Event: " + name + " " + adType + " " + placement + " " + BoolText(connection));
}

void TolvalyticsManager::SkinUnlockEvent(const std::string& skinName, const std::string& unlockType) {
  SendMobile("skin_unlock", {{"skin_Name", skinName}, {"unlock_Type", unlockType}});
  eng::Log("SkinUnlockEvent: " + skinName + " " + unlockType);
}

void TolvalyticsManager::AllLevelsComplete() {
  SendMobile("all_levels_complete", {{"all_levels_complete", 1}});
  eng::Log("AllLevelsComplete:  true");
}

void TolvalyticsManager::ResetStatics() {
  // Without this the next Awake would return early and leave the counters at zero. The stored
  // counters are not touched here, so that Awake loads them again.
  instance.Reset();
  OnLevelStart.Clear();
  OnLevelFinish.Clear();
  _totalLevelStartCounter = 0;
  // LevelStart divides by this count, so its reset value must be at least 1, unlike the zeros
  // around it.
  _totalUniqueLevelsCount = INT_MAX;
  _levelIncrementalNumber = 0;
  _levelOriginalNumber = 0;
  _levelDifficulty.clear();
  _levelRandomizer = false;
  _levelPreviousNumber = -1;
  _levelLoop = 0;
  _levelRandom = false;
  _isRestart = false;
  _levelWon = false;
  _levelType = "default";
}

}  // namespace Tolvik::Scripts::Tolvalytics
