#include "game/drawing/hint_bob.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

void HintBob::OnEnable() {
  phase_ = 0.0f;
  if (rect_) return;
  // The first placement is the rest position the hand taps around.
  rect_ = GetComponent<eng::RectTransform>();
  if (rect_) rest_ = rect_->anchoredPosition;
}

void HintBob::Update() {
  if (!rect_ || !(period > 0.0f)) return;
  phase_ = std::fmod(phase_ + eng::Time::deltaTime / period, 1.0f);
  // Eased so the hand lingers at the far end, like a finger that presses and lifts.
  const float wave = 0.5f - 0.5f * std::cos(phase_ * 2.0f * std::numbers::pi_v<float>);
  rect_->anchoredPosition = rest_ + direction * (distance * wave);
  const float scale = 1.0f - 0.08f * wave;
  transform().SetLocalScale(eng::Vec3(scale, scale, 1.0f));
}
