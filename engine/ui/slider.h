// Slider: a value between a minimum and a maximum shown by a fill rectangle that grows from one
// side (gauges, health and progress bars). The value is always held inside the range; the fill's
// anchors follow it. Display only: it does not take presses.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class Slider : public Component {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  float value() const { return value_; }
  // The value is clamped into [min, max] (to min when the range is empty or reversed).
  void SetValue(float v);
  // Changing a bound clamps the value into the new range.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  // 0 at the minimum, 1 at the maximum; 0 for an empty range.
  float normalizedValue() const;

  // Values are rounded to whole numbers.
  bool wholeNumbers = false;
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  // The fill, a child of the bar's area: it covers the part of the area up to the value.
  void SetFillRect(RectTransform* fill);
  RectTransform* fillRect() const { return fill_.Get(); }

 private:
  void Refresh();

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fill_;
};

}  // namespace eng
