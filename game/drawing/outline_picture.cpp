#include "game/drawing/outline_picture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

float DistanceToSegment(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b) {
  const eng::Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + t * ab));
}

// Even-odd rule: the outline may be drawn in either direction.
bool Inside(eng::Vec2 p, const std::vector<eng::Vec2>& poly) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const eng::Vec2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

glm::u8vec4 Mix(glm::u8vec4 under, glm::u8vec4 over, float t) {
  const glm::vec4 c = glm::mix(glm::vec4(under), glm::vec4(over), std::clamp(t, 0.0f, 1.0f));
  return glm::u8vec4(glm::round(c));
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
  const float margin = style.marginUnits + style.edgePixels / style.pixelsPerUnit;
  lo -= eng::Vec2(margin);
  hi += eng::Vec2(margin);
  pic.width = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) * style.pixelsPerUnit)));
  pic.height = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) * style.pixelsPerUnit)));
  pic.pivot = eng::Vec2(-lo.x * style.pixelsPerUnit / pic.width, -lo.y * style.pixelsPerUnit / pic.height);
  pic.rgba.assign(static_cast<size_t>(pic.width) * pic.height * 4, 0);

  const float halfEdge = style.edgePixels * 0.5f;
  for (int y = 0; y < pic.height; ++y) {
    for (int x = 0; x < pic.width; ++x) {
      const eng::Vec2 p = lo + (eng::Vec2(x, y) + 0.5f) / style.pixelsPerUnit;
      float d = std::numeric_limits<float>::max();
      for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
        d = std::min(d, DistanceToSegment(p, outline[j], outline[i]));
      const float dPixels = d * style.pixelsPerUnit;
      glm::u8vec4 c = Inside(p, outline) ? style.fill : glm::u8vec4(style.edge.x, style.edge.y, style.edge.z, 0);
      // The edge is centred on the outline with a one-pixel soft rim.
      c = Mix(c, style.edge, halfEdge + 0.5f - dPixels);
      const size_t at = (static_cast<size_t>(pic.height - 1 - y) * pic.width + x) * 4;
      pic.rgba[at + 0] = c.x;
      pic.rgba[at + 1] = c.y;
      pic.rgba[at + 2] = c.z;
      pic.rgba[at + 3] = c.w;
    }
  }
  return pic;
}
