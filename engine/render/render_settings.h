// Scene-wide look: the sun, the sky light, distance fog and the sky material that cameras clearing
// to the skybox draw (a Gradient material: "_Color1" at the top of the screen, "_Color2" at the bottom).
#pragma once
#include <memory>

#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/render/material.h"

namespace eng {

struct RenderSettings {
  static inline Vec3 sunDirection{-0.35f, -0.8f, 0.45f};  // the way the light travels
  static inline Color sunColor{1.0f, 0.97f, 0.92f};
  static inline Color skyLight{0.55f, 0.60f, 0.70f};     // ambient from above
  static inline Color groundLight{0.30f, 0.28f, 0.30f};  // ambient from below

  static inline bool fog = true;
  // Fog blends towards the bottom sky colour when fogFromSky is set, else towards fogColor.
  static inline bool fogFromSky = true;
  static inline Color fogColor{0.8f, 0.85f, 0.9f};
  static inline float fogStartDistance = 40.0f;
  static inline float fogEndDistance = 220.0f;

  static inline std::shared_ptr<Material> skybox;

  static void Reset();
};

}  // namespace eng
