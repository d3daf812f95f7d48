/*
 * Owns the running list and steps each tween through delay, Begin, Apply and callbacks. Ending a
 * tween only sets its finished flag; the entry leaves the list after the pass in Run, so callbacks
 * can start or kill tweens without disturbing the loop.
 */
#include "engine/tween/tween_service.h"

#include <algorithm>
#include <utility>

#include "engine/core/time.h"

namespace eng {

Tween TweenService::Add(std::shared_ptr<TweenState> state) {
  tweens_.push_back(state);
  return Tween(std::move(state));
}

int TweenService::activeCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
    return !t->finished && t->TargetAlive();
  }));
}

void TweenService::KillAll() {
  for (auto& t : tweens_) t->finished = true;
}

void TweenService::Run(Phase phase, float) {
  if (phase != Phase::Tweens) return;
  // Tweens started by a callback during this pass wait for the next frame.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    const std::shared_ptr<TweenState> t = tweens_[i];  // the list may grow while t runs
    if (!t->finished) Step(*t);
  }
  std::erase_if(tweens_, [](const auto& t) { return t->finished || !t->TargetAlive(); });
}

void TweenService::Step(TweenState& t) {
  if (!t.TargetAlive()) {
    t.finished = true;
    return;
  }
  t.elapsed += t.unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
  if (t.elapsed < t.delay) return;
  if (!t.begun) {
    t.begun = true;
    t.Begin();
  }
  // Time past the delay counts: delay 0.5, elapsed 0.6 and duration 0.4 give progress 0.25.
  const float run = t.elapsed - t.delay;
  const float progress = t.duration > 0.0f ? std::min(run / t.duration, 1.0f) : 1.0f;
  t.Apply(Evaluate(t.ease, progress));
  if (t.onUpdate) t.onUpdate();
  // onUpdate may have killed the tween or destroyed its target, and then onComplete must not run.
  if (progress < 1.0f || t.finished || !t.TargetAlive()) return;
  t.finished = true;
  if (t.onComplete) t.onComplete();
}

}  // namespace eng
