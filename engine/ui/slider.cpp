/*
 * Setters store their input and end in Refresh, which writes the value's 0 to 1 fraction into the
 * fill's anchors. Both bound setters go back through SetValue, so the old value is clamped again.
 */
#include "engine/ui/slider.h"

#include <cmath>

namespace eng {

void Slider::SetValue(float v) {
  if (wholeNumbers) v = std::round(v);
  if (!(v > min_)) v = min_;  // also catches NaN
  // With min 5 and max 2, an input of 3 was raised to 5 above; it exceeds max, so min is kept.
  if (v > max_) v = max_ > min_ ? max_ : min_;
  value_ = v;
  Refresh();
}

void Slider::SetMinValue(float v) {
  min_ = v;
  SetValue(value_);
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  SetValue(value_);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetDirection(Direction d) {
  direction_ = d;
  Refresh();
}

void Slider::SetFillRect(RectTransform* fill) {
  fill_ = fill;
  if (fill) {
    // Zero offset and size leave the anchors alone to decide the fill's rectangle.
    fill->anchoredPosition = Vec2(0.0f);
    fill->sizeDelta = Vec2(0.0f);
  }
  Refresh();
}

void Slider::Refresh() {
  RectTransform* fill = fill_.Get();
  if (!fill) return;
  const float n = normalizedValue();
  switch (direction_) {
    case Direction::LeftToRight:
      fill->anchorMin = {0.0f, 0.0f};
      fill->anchorMax = {n, 1.0f};
      break;
    case Direction::RightToLeft:
      fill->anchorMin = {1.0f - n, 0.0f};
      fill->anchorMax = {1.0f, 1.0f};
      break;
    case Direction::BottomToTop:
      fill->anchorMin = {0.0f, 0.0f};
      fill->anchorMax = {1.0f, n};
      break;
    case Direction::TopToBottom:
      fill->anchorMin = {0.0f, 1.0f - n};
      fill->anchorMax = {1.0f, 1.0f};
      break;
  }
}

}  // namespace eng
