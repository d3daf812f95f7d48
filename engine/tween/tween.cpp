/*
 * Sets a tween's options and ends it early. The handle shares its state with the service, so a
 * setter changes what the next step reads; a handle without state ignores every call.
 */
#include "engine/tween/tween.h"

#include <utility>

namespace eng {

Tween& Tween::SetDelay(float seconds) & {
  if (state_) state_->delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetEase(Ease ease) & {
  if (state_) state_->ease = ease;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) & {
  if (state_) state_->unscaled = unscaledTime;
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) & {
  if (state_) state_->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) & {
  if (state_) state_->onComplete = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  const std::shared_ptr<TweenState> s = state_;  // a callback may overwrite this handle
  if (!s || s->finished) return;
  // Set before any callback runs, so a Kill made from inside one returns at once.
  s->finished = true;
  if (!complete || !s->TargetAlive()) return;
  // Killed during its delay, the tween has not read its start value yet, and Apply needs it.
  if (!s->begun) {
    s->begun = true;
    s->Begin();
  }
  s->Apply(1.0f);
  if (s->onUpdate) s->onUpdate();
  if (s->onComplete && s->TargetAlive()) s->onComplete();
}

}  // namespace eng
