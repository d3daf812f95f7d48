/*
 * Holds the multisampling and scale choice within its limits on the way from and to the settings
 * store, where the scale is kept as a whole percent, and turns screen sizes into drawn sizes.
 */
#include "engine/render/render_quality.h"

#include <algorithm>
#include <cmath>

#include "engine/storage/settings.h"

namespace eng {

void RenderQuality::Load() {
  const int samples = Settings::GetInt(kMsaaKey, kDefaultMsaa);
  msaa = samples == 0 || samples == 2 || samples == 4 ? samples : kDefaultMsaa;
  const int percent = Settings::GetInt(kScaleKey, static_cast<int>(std::lround(kDefaultScale * 100.0f)));
  // A stored 75 gives 0.75, while 40 or 120 gives the default and not the nearest limit, unlike
  // Set, which clamps.
  scale = percent >= 50 && percent <= 100 ? static_cast<float>(percent) / 100.0f : kDefaultScale;
}

void RenderQuality::Set(int samples, float renderScale) {
  msaa = ValidMsaa(samples);
  // NaN would pass through clamp unchanged, so a scale that is not finite takes the default.
  scale = std::isfinite(renderScale) ? std::clamp(renderScale, kMinScale, 1.0f) : kDefaultScale;
  Settings::SetInt(kMsaaKey, msaa);
  Settings::SetInt(kScaleKey, static_cast<int>(std::lround(scale * 100.0f)));
}

int RenderQuality::Scaled(int screen) {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(screen) * scale)));
}

}  // namespace eng
