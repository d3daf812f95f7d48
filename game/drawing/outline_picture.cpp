/*
 * Rasterises a closed polygon into RGBA pixels on the CPU. DrawOutlinePicture sizes the canvas
 * from the outline's bounds, then FillInside marks the interior and StrokeEdges records edge
 * coverage in two buffers of the same size. A last pass combines both into colours. The working
 * buffers have row 0 at the bottom, and only the output is flipped to top row first.
 */
#include "game/drawing/outline_picture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct Canvas {
  int width;
  int height;
  eng::Vec2 origin;  // outline units at the lower-left corner of pixel (0, 0)
  float ppu;
  // Outline units to pixel units.
  float Px(float x) const { return (x - origin.x) * ppu; }
  float Py(float y) const { return (y - origin.y) * ppu; }
};

// Even-odd fill, one row at a time, so the outline may run in either direction.
void FillInside(const Canvas& c, const std::vector<eng::Vec2>& outline, std::vector<uint8_t>& inside) {
  std::vector<float> crossings;
  for (int y = 0; y < c.height; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    crossings.clear();
    // Starting j at the last point adds the closing segment. The caller has already rejected
    // outlines under three points, so size() - 1 cannot wrap.
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
      const float ay = c.Py(outline[i].y), by = c.Py(outline[j].y);
      // Skips segments that don't cross this row, including horizontal ones, so the division below
      // never sees by - ay equal to zero. A vertex exactly on the row's centre line is counted
      // consistently by both its segments.
      if ((ay > py) == (by > py)) continue;
      const float ax = c.Px(outline[i].x), bx = c.Px(outline[j].x);
      crossings.push_back(ax + (py - ay) * (bx - ax) / (by - ay));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
      // Pixel centres strictly between the two crossings.
      const int from = std::max(0, static_cast<int>(std::ceil(crossings[k] - 0.5f)));
      // Crossings at 2.2 and 5.7 give from = ceil(1.7) = 2 and to = floor(5.2) = 5, the pixels
      // with centres 2.5 to 5.5.
      const int to = std::min(c.width - 1, static_cast<int>(std::floor(crossings[k + 1] - 0.5f)));
      for (int x = from; x <= to; ++x) inside[static_cast<size_t>(y) * c.width + x] = 1;
    }
  }
}

// Coverage of the edge band around each segment, with a one-pixel soft rim; only the pixels near a
// segment are visited.
void StrokeEdges(const Canvas& c, const std::vector<eng::Vec2>& outline, float halfEdge, std::vector<float>& edge) {
  const float reach = halfEdge + 1.0f;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const float ax = c.Px(outline[j].x), ay = c.Py(outline[j].y);
    const float bx = c.Px(outline[i].x), by = c.Py(outline[i].y);
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(ax, bx) - reach)));
    const int x1 = std::min(c.width - 1, static_cast<int>(std::ceil(std::max(ax, bx) + reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(ay, by) - reach)));
    const int y1 = std::min(c.height - 1, static_cast<int>(std::ceil(std::max(ay, by) + reach)));
    for (int y = y0; y <= y1; ++y) {
      const float py = static_cast<float>(y) + 0.5f;
      for (int x = x0; x <= x1; ++x) {
        const float px = static_cast<float>(x) + 0.5f;
        // t is the nearest position along the segment. Two equal neighbouring points have no
        // length, so t stays 0 and the segment becomes a round dot.
        float t = len2 > 0.0f ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        const float ex = px - (ax + t * dx), ey = py - (ay + t * dy);
        // With a half edge of 2.5, a centre 2 pixels away is fully covered, one at 2.5 gets 0.5
        // and one at 3 gets none.
        const float cover = std::clamp(halfEdge + 0.5f - std::sqrt(ex * ex + ey * ey), 0.0f, 1.0f);
        float& at = edge[static_cast<size_t>(y) * c.width + x];
        // Taking the maximum keeps joints even where neighbouring segments overlap.
        at = std::max(at, cover);
      }
    }
  }
}

uint8_t Blend(uint8_t under, uint8_t over, float t) {
  // Rounds to nearest: halfway from 0 to 255 is 127.5, stored as 128.
  return static_cast<uint8_t>(std::lround(static_cast<float>(under) + (static_cast<float>(over) - under) * t));
}

}  // namespace

OutlinePicture DrawOutlinePicture(const std::vector<eng::Vec2>& outline, const OutlineStyle& style) {
  OutlinePicture pic;
  pic.pixelsPerUnit = style.pixelsPerUnit;
  if (outline.size() < 3 || !(style.pixelsPerUnit > 0.0f)) return pic;

  eng::Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const eng::Vec2& p : outline) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // The edge is centred on the outline, so half of it lies outside; the margin allows for its full
  // thickness. The default style gives 0.1 + 5 / 100 = 0.15 units.
  const float margin = style.marginUnits + style.edgePixels / style.pixelsPerUnit;
  lo -= eng::Vec2(margin);
  hi += eng::Vec2(margin);
  pic.width = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) * style.pixelsPerUnit)));
  pic.height = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) * style.pixelsPerUnit)));
  // The pivot is where the outline's origin falls in the picture. With lo.x = -1, hi.x = 3 and 100
  // pixels per unit, the width is 400 and the pivot's x is 0.25. It leaves 0..1 if the origin lies
  // outside the picture.
  pic.pivot = eng::Vec2(-lo.x * style.pixelsPerUnit / pic.width, -lo.y * style.pixelsPerUnit / pic.height);

  const Canvas canvas{pic.width, pic.height, lo, style.pixelsPerUnit};
  const size_t count = static_cast<size_t>(pic.width) * pic.height;
  std::vector<uint8_t> inside(count, 0);
  std::vector<float> edge(count, 0.0f);
  FillInside(canvas, outline, inside);
  StrokeEdges(canvas, outline, style.edgePixels * 0.5f, edge);

  pic.rgba.assign(count * 4, 0);
  for (int y = 0; y < pic.height; ++y) {
    for (int x = 0; x < pic.width; ++x) {
      const size_t i = static_cast<size_t>(y) * pic.width + x;
      // Outside is the edge colour at zero alpha, so the soft rim fades without a dark fringe.
      const glm::u8vec4 under = inside[i] ? style.fill : glm::u8vec4(style.edge.x, style.edge.y, style.edge.z, 0);
      uint8_t* out = &pic.rgba[(static_cast<size_t>(pic.height - 1 - y) * pic.width + x) * 4];
      // Most pixels are wholly inside, outside or on the edge: only the rim needs blending.
      const glm::u8vec4 plain = edge[i] <= 0.0f ? under : style.edge;
      if (edge[i] <= 0.0f || edge[i] >= 1.0f)
        for (int k = 0; k < 4; ++k) out[k] = plain[k];
      else
        for (int k = 0; k < 4; ++k) out[k] = Blend(under[k], style.edge[k], edge[i]);
    }
  }
  return pic;
}
