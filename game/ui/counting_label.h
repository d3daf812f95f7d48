// Counting numbers up on labels: a tween from one value to another whose every step is rounded to
// the nearest whole number (halves to even) and handed to `write`.
#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace eng {
class Text;
}

namespace Tolvik::UI {

eng::Tween CountWholeNumbers(eng::Component& owner, float from, float to, float duration,
                             std::function<void(int)> write);

// `value` truncated towards zero, held within the range of int (NaN gives 0).
int TruncatedWholeNumber(float value);

// The whole number a label shows, or 0 when its text is not one.
int LabelNumber(const eng::Text& label);

}  // namespace Tolvik::UI
