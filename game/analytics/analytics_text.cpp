#include "game/analytics/analytics_text.h"

#include <charconv>

namespace Tolvik::Scripts::Tolvalytics {

std::string BoolText(bool value) { return value ? "True" : "False"; }

std::string FloatText(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace Tolvik::Scripts::Tolvalytics
