// Tween: the handle a tween call returns. It configures the tween in a chain right after it is
// made (delay, easing, clock, callbacks) and can kill it later. A handle stays safe to use after
// its tween has finished or been killed; it then does nothing.
#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace eng {

// One running tween as the service sees it; each kind of value supplies Begin and Apply.
class TweenState {
 public:
  virtual ~TweenState() = default;
  // Reads the start value; runs once, when the delay has passed.
  virtual void Begin() = 0;
  // Writes the value at eased progress k (0 = start, 1 = end; may overshoot).
  virtual void Apply(float k) = 0;

  std::shared_ptr<LifeToken> target;  // the tween stops silently once this object is destroyed
  float duration = 0.0f;
  float delay = 0.0f;
  float elapsed = 0.0f;
  Ease ease = kDefaultEase;
  bool unscaled = false;
  bool begun = false;
  bool finished = false;  // completed or killed
  std::function<void()> onUpdate;
  std::function<void()> onComplete;

  bool TargetAlive() const { return !target || target->alive; }
};

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

  // Chained on the handle a tween call returns, each of these returns the handle by value, so
  // `Tween t = Tweens::DoFade(...).SetDelay(1.0f);` keeps a handle and a reference cannot dangle.
  // Seconds to wait before starting; the start value is read when the wait is over.
  Tween& SetDelay(float seconds) &;
  Tween SetDelay(float seconds) && { return std::move(SetDelay(seconds)); }
  Tween& SetEase(Ease ease) &;
  Tween SetEase(Ease ease) && { return std::move(SetEase(ease)); }
  // true: runs on unscaled time, so it moves while the game is paused by a time scale of 0.
  Tween& SetUpdate(bool unscaledTime) &;
  Tween SetUpdate(bool unscaledTime) && { return std::move(SetUpdate(unscaledTime)); }
  // Called after every step that wrote a value, the last one included.
  Tween& OnUpdate(std::function<void()> callback) &;
  Tween OnUpdate(std::function<void()> callback) && { return std::move(OnUpdate(std::move(callback))); }
  // Called once, after the last update; not called when killed or when the target is destroyed.
  Tween& OnComplete(std::function<void()> callback) &;
  Tween OnComplete(std::function<void()> callback) && { return std::move(OnComplete(std::move(callback))); }

  // Stops the tween. complete = true first jumps to the end value and runs OnComplete.
  void Kill(bool complete = false);
  // Waiting for its delay or running.
  bool IsActive() const { return state_ && !state_->finished && state_->TargetAlive(); }

 private:
  std::shared_ptr<TweenState> state_;
};

}  // namespace eng
