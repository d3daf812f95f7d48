// Watches the game for finished levels: a level starts when its drawing phase opens, ends when its
// result window reports the win or the loss, and is written once its claim has paid out (the next
// level start). Feeds --report and --levels.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "app/level_report.h"
#include "engine/core/event.h"

namespace app {

class LevelRecorder {
 public:
  using Finished = std::function<void(const LevelResult&)>;
  explicit LevelRecorder(Finished onFinished);
  ~LevelRecorder();
  LevelRecorder(const LevelRecorder&) = delete;
  LevelRecorder& operator=(const LevelRecorder&) = delete;

  const std::vector<LevelResult>& results() const { return results_; }
  std::function<void()> onLevelStart;  // told at every level start, after the record is made

 private:
  void LevelStarted();
  void LevelFinished();

  Finished onFinished_;
  std::optional<LevelResult> running_;  // started, no result yet
  std::optional<LevelResult> claimed_;  // result shown, waiting for the claim to pay out
  double startedAt_ = 0.0;
  int startCounter_ = 0;
  std::vector<LevelResult> results_;
  int startToken_ = 0;
  int finishToken_ = 0;
};

}  // namespace app
