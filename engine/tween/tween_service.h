// The scene's tween service: advances every tween once per frame, after the timed sequences, on
// the scaled or the unscaled clock, and runs their update and completion callbacks. Tweens run side
// by side: starting one never stops another on the same target.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/tween/tween.h"

namespace eng {

class TweenService : public Service {
 public:
  explicit TweenService(Scene&) {}
  void Run(Phase phase, float deltaTime) override;

  // Takes the tween into the running set; it first moves in the next Tweens phase.
  Tween Add(std::shared_ptr<TweenState> state);
  // Tweens waiting or running.
  int activeCount() const;
  void KillAll();

 private:
  void Step(TweenState& t);

  std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace eng
