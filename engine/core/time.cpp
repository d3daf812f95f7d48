/*
 * Restarts the clock at normal speed; fixed-step and frame-rate settings keep their values.
 */
#include "engine/core/time.h"

namespace eng {

void Time::Reset() {
  deltaTime = unscaledDeltaTime = time = unscaledTime = 0.0f;
  timeAsDouble = unscaledTimeAsDouble = 0.0;
  timeScale = 1.0f;
  frameCount = 0;
}

}  // namespace eng
