/*
 * Paints white sprites whose alpha comes from a signed distance to the shape's edge, and keeps
 * each one in a static map keyed by its clamped size. Callers asking for the same size share one
 * sprite.
 */
#include "engine/ui/ui_shapes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace eng {
namespace {

constexpr int kMaxSize = 1024;

// White pixels whose alpha is the coverage given by `inside` (signed distance, > 0 inside).
template <class F>
std::shared_ptr<Sprite> Paint(int w, int h, F inside) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Sampled at the pixel's centre. A distance of 0 gives coverage 0.5 and alpha 128, so the
      // edge fades over one pixel.
      const float coverage = std::clamp(inside(Vec2(x + 0.5f, y + 0.5f)) + 0.5f, 0.0f, 1.0f);
      rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 3] =
          static_cast<uint8_t>(coverage * 255.0f + 0.5f);
    }
  return Sprite::FromPixels(w, h, std::move(rgba));
}

}  // namespace

std::shared_ptr<Sprite> RoundedRectSprite(int radius) {
  static std::map<int, std::shared_ptr<Sprite>> made;
  // The upper limit of 511 makes the sprite 2 * 511 + 2 = 1024 pixels wide, exactly kMaxSize.
  radius = std::clamp(radius, 1, kMaxSize / 2 - 1);
  std::shared_ptr<Sprite>& s = made[radius];
  if (s) return s;
  const int size = 2 * radius + 2;  // a two-pixel middle that stretches
  const float r = static_cast<float>(radius);
  const Vec2 lo(r), hi(static_cast<float>(size) - r);
  // Clamping p to the middle square gives the nearest corner centre in the corners and a straight
  // distance along the sides.
  s = Paint(size, size, [&](Vec2 p) { return r - glm::length(p - glm::clamp(p, lo, hi)); });
  s->border = Vec4(r);
  return s;
}

std::shared_ptr<Sprite> DiscSprite(int diameter) {
  static std::map<int, std::shared_ptr<Sprite>> made;
  diameter = std::clamp(diameter, 2, kMaxSize);
  std::shared_ptr<Sprite>& s = made[diameter];
  if (s) return s;
  const float r = static_cast<float>(diameter) * 0.5f;
  s = Paint(diameter, diameter, [&](Vec2 p) { return r - glm::length(p - Vec2(r)); });
  return s;
}

}  // namespace eng
