/*
 * Puts the scene-wide look back to the values its fields start with and drops the reference to the
 * skybox.
 */
#include "engine/render/render_settings.h"

namespace eng {

void RenderSettings::Reset() {
  sunDirection = {-0.35f, -0.8f, 0.45f};
  sunColor = {1.0f, 0.97f, 0.92f};
  skyLight = {0.55f, 0.60f, 0.70f};
  groundLight = {0.30f, 0.28f, 0.30f};
  fog = true;
  fogFromSky = true;
  fogColor = {0.8f, 0.85f, 0.9f};
  fogStartDistance = 40.0f;
  fogEndDistance = 220.0f;
  skybox.reset();
}

}  // namespace eng
