/*
 * Runs a one-second counting sequence between the manager's level start and finish events,
 * subscribed only while enabled.
 */
#include "game/analytics/level_length_timer.h"

#include "game/analytics/tolvalytics_manager.h"

namespace Tolvik::Scripts::Tolvalytics {

void LevelLengthTimer::OnEnable() {
  TolvalyticsManager::OnLevelStart.Add(*this, &LevelLengthTimer::OnLevelStart);
  TolvalyticsManager::OnLevelFinish.Add(*this, &LevelLengthTimer::OnLevelFinish);
}

void LevelLengthTimer::OnDisable() {
  TolvalyticsManager::OnLevelStart.Remove(*this, &LevelLengthTimer::OnLevelStart);
  TolvalyticsManager::OnLevelFinish.Remove(*this, &LevelLengthTimer::OnLevelFinish);
}

void LevelLengthTimer::OnLevelStart() {
  // Without this, a second start would leave two counters adding to Value.
  StopAllSequences();
  Value = 0.0f;
  StartSequence(Count());
}

void LevelLengthTimer::OnLevelFinish() { StopAllSequences(); }

eng::Sequence LevelLengthTimer::Count() {
  for (;;) {
    // Waiting comes first, so only completed seconds count: 2.9 seconds read as 2.
    co_await eng::Wait(1.0f);
    Value += 1.0f;
  }
}

}  // namespace Tolvik::Scripts::Tolvalytics
