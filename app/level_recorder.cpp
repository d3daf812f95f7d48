#include "app/level_recorder.h"

#include "engine/core/time.h"
#include "game/analytics/tolvalytics_manager.h"
#include "game/battle/battle_manager.h"
#include "game/level/level_manager.h"
#include "game/state/static_manager.h"
#include "game/ui/level_progression.h"

namespace app {

using Tolvik::Scripts::Tolvalytics::TolvalyticsManager;
using Tolvik::Utils::StaticManager;

LevelRecorder::LevelRecorder(Finished onFinished) : onFinished_(std::move(onFinished)) {
  startToken_ = TolvalyticsManager::OnLevelStart.Add([this] { LevelStarted(); });
  finishToken_ = TolvalyticsManager::OnLevelFinish.Add([this] { LevelFinished(); });
}

// The handlers capture this and the events are static, so both must be removed before the object
// goes.
LevelRecorder::~LevelRecorder() {
  TolvalyticsManager::OnLevelStart.Remove(startToken_);
  TolvalyticsManager::OnLevelFinish.Remove(finishToken_);
}

void LevelRecorder::LevelStarted() {
  // The claim of the previous result has paid out by now: its balance is final.
  if (claimed_) {
    if (StaticManager::instance) claimed_->money = StaticManager::instance->playerData.money();
    results_.push_back(*claimed_);
    claimed_.reset();
    onFinished_(results_.back());
  }
  LevelResult r;
  // Counted from one: levelID 4 is stored as 5. At the finish, a levelID of 5 gives 6 > 5, a win;
  // an unchanged 4 gives 5 > 5, no win.
  r.level = static_cast<long long>(StaticManager::levelID) + 1;
  if (StaticManager::instance && StaticManager::instance->levelManager)
    r.index = StaticManager::instance->levelManager->levelIndex;
  running_ = r;
  startedAt_ = eng::Time::timeAsDouble;
  if (onLevelStart) onLevelStart();
}

void LevelRecorder::LevelFinished() {
  if (!running_) return;
  LevelResult r = *running_;
  running_.reset();
  r.won = TolvalyticsManager::levelWon();
  r.seconds = eng::Time::timeAsDouble - startedAt_;
  if (auto* progress = Tolvik::UI::LevelProgression::levelProgression.Get()) {
    r.titansKilled = progress->currCountTitan;
    r.titansTotal = progress->CountTitanWave;
  }
  claimed_ = r;
}

}  // namespace app
