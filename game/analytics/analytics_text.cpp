/*
 * Formats flags and floats as text, leaving the choice of digits to eng::ShortestText.
 */
#include "game/analytics/analytics_text.h"

#include "engine/core/number_text.h"

namespace Tolvik::Scripts::Tolvalytics {

std::string BoolText(bool value) { return value ? "True" : "False"; }

std::string FloatText(float value) {
  return eng::ShortestText(value);
}

}  // namespace Tolvik::Scripts::Tolvalytics
