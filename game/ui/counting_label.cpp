/*
 * Counts a float tween in whole numbers and converts between label text, floats and ints without
 * leaving int's range. CountWholeNumbers passes each rounded step through TruncatedWholeNumber
 * before writing it.
 */
#include "game/ui/counting_label.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <memory>

#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/state/game_sounds.h"

namespace Tolvik::UI {

eng::Tween CountWholeNumbers(eng::Component& owner, float from, float to, float duration,
                             std::function<void(int)> write) {
  // Shared by the tween's getter and setter, which both outlive this call.
  auto current = std::make_shared<float>(from);
  return eng::Tweens::To(
      owner, [current] { return *current; },
      [current, write = std::move(write)](float value) {
        const float before = *current;
        *current = std::nearbyint(value);  // the default rounding mode sends halves to even
        // Ticks only when the rounded number changes: a move from 3.1 to 3.4 is silent.
        if (*current != before) Tolvik::Utils::GameSounds::Play(Tolvik::Utils::GameSounds::sounds.moneyTick, 0.4f);
        write(TruncatedWholeNumber(*current));
      },
      to, duration);
}

int TruncatedWholeNumber(float value) {
  if (std::isnan(value)) return 0;
  // Casting a float outside int's range is undefined, and 2^31 is exact as a float while INT_MAX
  // is not.
  if (value >= 2147483648.0f) return INT_MAX;
  if (value <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(value);
}

int LabelNumber(const eng::Text& label) {
  int value = 0;
  const char* begin = label.text.data();
  // On failure from_chars leaves value at 0; otherwise it reads only the leading digits.
  std::from_chars(begin, begin + label.text.size(), value);
  return value;
}

}  // namespace Tolvik::UI
