/*
 * Builds the star, coin and panel sprites in code instead of loading images. Each sprite function
 * gives Rasterise a shape test and a grey shade, both in unit coordinates with y up, and Rasterise
 * samples them into RGBA pixels. Coverage goes into alpha and shade into the three colour
 * channels.
 */
#include "game/ui/result_sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

namespace Tolvik::UI {
namespace {

// Coverage of each pixel by the shape (inside(x, y) with x, y in 0..1, y up), 4 x 4 samples per
// pixel; `shade` gives the grey level at a point inside.
std::shared_ptr<eng::Sprite> Rasterise(int size, const std::function<bool(float, float)>& inside,
                                       const std::function<float(float, float)>& shade) {
  constexpr int kSamples = 4;
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  for (int row = 0; row < size; ++row)
    for (int col = 0; col < size; ++col) {
      int hits = 0;
      float grey = 0.0f;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const float x = (col + (sx + 0.5f) / kSamples) / size;
          // Rows run downwards while y points up, so row 0 gets the values near 1.
          const float y = 1.0f - (row + (sy + 0.5f) / kSamples) / size;
          if (inside(x, y)) {
            ++hits;
            grey += shade(x, y);
          }
        }
      uint8_t* p = &rgba[(static_cast<size_t>(row) * size + col) * 4];
      // The average covers only samples inside the shape, so an edge pixel keeps its full shade
      // and softens through alpha alone. A pixel with no hits becomes transparent white, which
      // also avoids dividing by zero.
      const float g = hits ? grey / hits : 1.0f;
      p[0] = p[1] = p[2] = static_cast<uint8_t>(std::clamp(g, 0.0f, 1.0f) * 255.0f + 0.5f);
      // 8 hits of 16 give 127, and 16 give 255.
      p[3] = static_cast<uint8_t>(255 * hits / (kSamples * kSamples));
    }
  return eng::Sprite::FromPixels(size, size, std::move(rgba));
}

bool InsideStar(float x, float y) {
  // Even-odd test against the ten corners of a star centred in the square, a point at the top.
  constexpr int kCorners = 10;
  float px[kCorners], py[kCorners];
  for (int i = 0; i < kCorners; ++i) {
    const float angle = std::numbers::pi_v<float> / 2.0f + i * std::numbers::pi_v<float> / 5.0f;
    // Even corners are the points and odd ones the notches, 36 degrees apart.
    const float radius = (i % 2 == 0) ? 0.48f : 0.2f;
    px[i] = 0.5f + radius * std::cos(angle);
    // The centre sits a little low: the top point reaches 0.95 and the two lowest about 0.08, so
    // the star stays inside the square.
    py[i] = 0.47f + radius * std::sin(angle);
  }
  bool in = false;
  // j trails i and starts at the last corner, which closes the outline. Only edges with ends on
  // different sides of y reach the division, so its divisor is never zero.
  for (int i = 0, j = kCorners - 1; i < kCorners; j = i++)
    if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i]) in = !in;
  return in;
}

}  // namespace

std::shared_ptr<eng::Sprite> StarSprite() {
  // Shades from 0.82 at the bottom to 1 at the top.
  return Rasterise(128, InsideStar, [](float, float y) { return 0.82f + 0.18f * y; });
}

std::shared_ptr<eng::Sprite> CoinSprite() {
  return Rasterise(
      64, [](float x, float y) { return std::hypot(x - 0.5f, y - 0.5f) < 0.48f; },
      [](float x, float y) {
        const float r = std::hypot(x - 0.5f, y - 0.5f);
        return r > 0.38f ? 0.78f : 0.92f + 0.08f * (y - 0.5f);  // a darker rim
      });
}

std::shared_ptr<eng::Sprite> RoundedPanelSprite() {
  constexpr float kRadius = 0.22f;
  return Rasterise(
      64,
      [](float x, float y) {
        // The distance past the straight middle band, 0 within it. At (0.02, 0.02) both are 0.2,
        // and 0.08 exceeds 0.0484, so the corner is cut; at (0.02, 0.5) only dx counts, and 0.04
        // is inside.
        const float dx = std::max({kRadius - x, 0.0f, x - (1.0f - kRadius)});
        const float dy = std::max({kRadius - y, 0.0f, y - (1.0f - kRadius)});
        return dx * dx + dy * dy < kRadius * kRadius;
      },
      [](float, float) { return 1.0f; });
}

}  // namespace Tolvik::UI
