/*
 * Makes sprites in code, without image files. The hand, the icons and the drop are closed lists of
 * points in world units, which FromOutline has drawn into pixels under an OutlineStyle; the graph
 * paper writes its pixels directly. Nothing is cached, so each call builds a new sprite and a
 * caller that needs one repeatedly should keep it.
 */
#include "game/scene/drawing_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "game/drawing/outline_picture.h"

namespace DrawingArt {
namespace {

std::shared_ptr<eng::Sprite> FromOutline(const std::vector<eng::Vec2>& outline, const OutlineStyle& style) {
  OutlinePicture pic = DrawOutlinePicture(outline, style);
  return eng::Sprite::FromPixels(pic.width, pic.height, std::move(pic.rgba), pic.pixelsPerUnit, pic.pivot);
}

// Fill and edge are the same opaque white, so the icon reads as one solid shape. At 96 pixels per
// unit the tick, 1.02 units wide, comes to about 98 pixels before its margin.
OutlineStyle Icon() {
  OutlineStyle s;
  s.fill = {255, 255, 255, 255};
  s.edge = {255, 255, 255, 255};
  s.edgePixels = 2.0f;
  s.pixelsPerUnit = 96.0f;
  s.marginUnits = 0.02f;
  return s;
}

}  // namespace

std::shared_ptr<eng::Sprite> PointingHand(bool down) {
  std::vector<eng::Vec2> hand{
      {-0.11f, 0.0f},   {-0.07f, 0.04f},  {0.0f, 0.05f},    {0.07f, 0.04f},  {0.11f, 0.0f},   {0.12f, -0.55f},
      {0.26f, -0.52f},  {0.30f, -0.60f},  {0.42f, -0.58f},  {0.46f, -0.66f}, {0.56f, -0.64f}, {0.60f, -0.74f},
      {0.60f, -1.10f},  {0.50f, -1.35f},  {0.36f, -1.50f},  {-0.12f, -1.50f}, {-0.26f, -1.30f}, {-0.48f, -0.98f},
      {-0.56f, -0.82f}, {-0.50f, -0.74f}, {-0.36f, -0.80f}, {-0.12f, -0.98f}, {-0.12f, -0.05f}};
  // Mirrors the hand instead of turning it, so the thumb stays on the left. The fingertip stays
  // near the origin, but the points now run the other way round, so the drawing has to accept both
  // directions.
  if (down)
    for (eng::Vec2& p : hand) p.y = -p.y;
  OutlineStyle s;
  s.fill = {255, 236, 214, 255};
  s.edge = {60, 48, 44, 255};
  s.edgePixels = 6.0f;
  s.pixelsPerUnit = 120.0f;
  s.marginUnits = 0.03f;
  return FromOutline(hand, s);
}

std::shared_ptr<eng::Sprite> TickIcon() {
  return FromOutline({{-0.50f, 0.02f}, {-0.34f, 0.18f}, {-0.14f, -0.02f}, {0.36f, 0.48f}, {0.52f, 0.32f}, {-0.14f, -0.34f}},
                     Icon());
}

std::shared_ptr<eng::Sprite> CrossIcon() {
  // The cross reaches a from the centre on each side, and w sets the notches between its arms.
  // Both bars run at exactly 45 degrees because their ends are cut by the same w.
  const float a = 0.42f, w = 0.11f;
  return FromOutline({{-a, -a + w},
                      {-w, 0.0f},
                      {-a, a - w},
                      {-a + w, a},
                      {0.0f, w},
                      {a - w, a},
                      {a, a - w},
                      {w, 0.0f},
                      {a, -a + w},
                      {a - w, -a},
                      {0.0f, -w},
                      {-a + w, -a}},
                     Icon());
}

std::shared_ptr<eng::Sprite> InkDrop() {
  std::vector<eng::Vec2> drop{{0.0f, 0.5f}};
  // A round belly under a pointed top: the circle from 30 degrees clockwise round to 150.
  constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
  // Seventeen points in steps of 15 degrees: i = 0 is at 30 degrees, i = 8 at the bottom (0,
  // -0.42) and i = 16 at -210, the same as 150. Lines from the tip touch this circle at about 29
  // degrees, so the straight sides run into the belly without a visible corner.
  for (int i = 0; i <= 16; ++i) {
    const float t = (30.0f - 240.0f * static_cast<float>(i) / 16.0f) * kDeg;
    drop.push_back({0.3f * std::cos(t), -0.12f + 0.3f * std::sin(t)});
  }
  OutlineStyle s;
  s.fill = {38, 52, 110, 255};
  s.edge = {24, 32, 72, 255};
  s.edgePixels = 3.0f;
  s.pixelsPerUnit = 96.0f;
  s.marginUnits = 0.02f;
  return FromOutline(drop, s);
}

std::shared_ptr<eng::Sprite> GraphPaper(float widthUnits, float heightUnits) {
  constexpr float kPixelsPerUnit = 40.0f;
  constexpr int kMinor = 10;  // a faint line every quarter unit
  constexpr int kMajor = 40;  // a stronger one every unit
  // The size is cut to whole pixels, and at least one is kept so that a zero or negative size
  // still gives a valid picture.
  const int w = std::max(1, static_cast<int>(widthUnits * kPixelsPerUnit));
  const int h = std::max(1, static_cast<int>(heightUnits * kPixelsPerUnit));
  constexpr glm::u8vec4 kPaper{250, 247, 238, 255}, kMajorLine{214, 222, 236, 255}, kMinorLine{236, 238, 242, 255};
  // Every row is one of three: on a major line, on a minor line, or between lines. Each is laid
  // out once and copied.
  std::vector<uint8_t> rows[3];
  for (int kind = 0; kind < 3; ++kind) {
    rows[kind].resize(static_cast<size_t>(w) * 4);
    for (int x = 0; x < w; ++x) {
      glm::u8vec4 c = kind == 0 ? kMajorLine : kind == 1 ? kMinorLine : kPaper;
      // Major is tested first because every multiple of 40 is also a multiple of 10. On a major
      // row the minor columns are skipped, so they don't break the stronger line.
      if (x % kMajor == 0)
        c = kMajorLine;
      else if (x % kMinor == 0 && kind != 0)
        c = kMinorLine;
      std::copy(&c.x, &c.x + 4, &rows[kind][static_cast<size_t>(x) * 4]);
    }
  }
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const std::vector<uint8_t>& row = rows[y % kMajor == 0 ? 0 : y % kMinor == 0 ? 1 : 2];
    std::copy(row.begin(), row.end(), rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * w * 4));
  }
  return eng::Sprite::FromPixels(w, h, std::move(rgba), kPixelsPerUnit);
}

}  // namespace DrawingArt
