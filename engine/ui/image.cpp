#include "engine/ui/image.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cmath>
#include <limits>
#include <numbers>

namespace eng {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Where a ray from the centre of `area` at `angle` leaves the rectangle.
Vec2 BoundaryPoint(const Rect& area, float angle) {
  const Vec2 half = area.size() * 0.5f;
  const Vec2 dir(std::cos(angle), std::sin(angle));
  float t = std::numeric_limits<float>::max();
  if (std::abs(dir.x) > 1e-6f) t = std::min(t, half.x / std::abs(dir.x));
  if (std::abs(dir.y) > 1e-6f) t = std::min(t, half.y / std::abs(dir.y));
  return area.center() + dir * t;
}

float StartAngle(Image::FillOrigin origin) {
  switch (origin) {
    case Image::FillOrigin::Right: return 0.0f;
    case Image::FillOrigin::Top: return kTau * 0.25f;
    case Image::FillOrigin::Left: return kTau * 0.5f;
    case Image::FillOrigin::Bottom: break;
  }
  return -kTau * 0.25f;
}

}  // namespace

void Image::SetFillAmount(float amount) { fillAmount_ = amount > 0.0f ? std::min(amount, 1.0f) : 0.0f; }

Rect Image::DrawnRect(const Rect& rect) const {
  if (!preserveAspect || !sprite || sprite->rect().height <= 0.0f || rect.height <= 0.0f) return rect;
  const float spriteAspect = sprite->rect().width / sprite->rect().height;
  if (rect.width / rect.height > spriteAspect) {
    const float w = rect.height * spriteAspect;
    return {rect.center().x - w * 0.5f, rect.y, w, rect.height};
  }
  const float h = rect.width / spriteAspect;
  return {rect.x, rect.center().y - h * 0.5f, rect.width, h};
}

void Image::Draw(const UiNode& node, DrawList2D& list) {
  const Rect area = DrawnRect(node.screenRect);
  if (area.empty() || fillAmount_ <= 0.0f) return;
  const Texture* tex = sprite ? sprite->texture().get() : nullptr;
  const Rect uv = sprite ? sprite->uvRect() : Rect(0.0f, 0.0f, 1.0f, 1.0f);
  const Color c = DrawColor(node);
  const float f = fillAmount_;
  if (f >= 1.0f) {
    list.AddQuad(area, c, tex, uv);
    return;
  }
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      const bool fromRight = fillOrigin == FillOrigin::Right || fillOrigin == FillOrigin::Top;
      const float w = area.width * f, uw = uv.width * f;
      const float x = fromRight ? area.xMax() - w : area.x;
      const float ux = fromRight ? uv.xMax() - uw : uv.x;
      list.AddQuad({x, area.y, w, area.height}, c, tex, {ux, uv.y, uw, uv.height});
      break;
    }
    case FillMethod::Vertical: {
      const bool fromTop = fillOrigin == FillOrigin::Top || fillOrigin == FillOrigin::Right;
      const float h = area.height * f, uh = uv.height * f;
      const float y = fromTop ? area.yMax() - h : area.y;
      const float uy = fromTop ? uv.yMax() - uh : uv.y;
      list.AddQuad({area.x, y, area.width, h}, c, tex, {uv.x, uy, uv.width, uh});
      break;
    }
    case FillMethod::Radial360:
      DrawRadial(area, uv, c, tex, list);
      break;
  }
}

void Image::DrawRadial(const Rect& area, const Rect& uv, const Color& c, const Texture* tex,
                       DrawList2D& list) const {
  // A fan around the centre: the sweep's two ends plus every corner it passes.
  const float start = StartAngle(fillOrigin);
  const float sign = fillClockwise ? -1.0f : 1.0f;
  const float sweep = kTau * fillAmount_;
  std::array<float, 6> steps{};
  size_t count = 0;
  steps[count++] = 0.0f;
  const float a = std::atan2(area.height, area.width);
  for (const float corner : {a, kTau * 0.5f - a, kTau * 0.5f + a, kTau - a}) {
    float s = std::fmod(sign * (corner - start), kTau);
    if (s < 0.0f) s += kTau;
    if (s > 0.0f && s < sweep) steps[count++] = s;
  }
  for (size_t i = 2; i < count; ++i)  // the corners in sweep order (at most four)
    for (size_t k = i; k > 1 && steps[k - 1] > steps[k]; --k) std::swap(steps[k - 1], steps[k]);
  steps[count++] = sweep;

  auto vertex = [&](Vec2 p) {
    const Vec2 t = (p - area.min()) / area.size();
    return Vertex2D{p, {uv.x + t.x * uv.width, uv.y + t.y * uv.height}, c};
  };
  std::array<Vertex2D, 7> vertices;
  std::array<uint32_t, 15> indices;
  vertices[0] = vertex(area.center());
  for (size_t i = 0; i < count; ++i) vertices[i + 1] = vertex(BoundaryPoint(area, start + sign * steps[i]));
  size_t n = 0;
  for (uint32_t i = 1; i < count; ++i) {
    indices[n++] = 0;
    indices[n++] = i;
    indices[n++] = i + 1;
  }
  list.AddTriangles(std::span(vertices.data(), count + 1), std::span(indices.data(), n), tex);
}

}  // namespace eng
