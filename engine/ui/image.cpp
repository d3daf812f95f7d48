/*
 * Turns an image into textured triangles inside its screen rectangle. Draw first fits the area to
 * the sprite's proportions, then takes one of three routes: a fan for a partly filled pie, nine
 * pieces for a sliced sprite, or a single quad. A bar fill cuts the area before the last two, so a
 * sliced bar lays its borders out anew in the shortened area.
 */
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
  // The ray meets a vertical side at half.x / |cos| and a horizontal one at half.y / |sin|, and
  // the nearer wins. An almost zero component is skipped to avoid the division: a 200 x 100 area
  // at angle 0 gives t = 100.
  float t = std::numeric_limits<float>::max();
  if (std::abs(dir.x) > 1e-6f) t = std::min(t, half.x / std::abs(dir.x));
  if (std::abs(dir.y) > 1e-6f) t = std::min(t, half.y / std::abs(dir.y));
  return area.center() + dir * t;
}

// Angles run counter-clockwise from the right-hand side, with y pointing up.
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

// The comparison is false for NaN, which therefore becomes 0.
void Image::SetFillAmount(float amount) { fillAmount_ = amount > 0.0f ? std::min(amount, 1.0f) : 0.0f; }

Rect Image::DrawnRect(const Rect& rect) const {
  if (!preserveAspect || !sprite || sprite->rect().height <= 0.0f || rect.height <= 0.0f) return rect;
  const float spriteAspect = sprite->rect().width / sprite->rect().height;
  // A rectangle wider than the sprite keeps its height: a square sprite in 200 x 100 is drawn 100
  // x 100, starting 50 from the left.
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
  const bool sliced = type == Type::Sliced && sprite && sprite->border != Vec4(0.0f);
  // A partial pie ignores slicing; a full one falls through and is drawn like any whole image.
  if (fillMethod == FillMethod::Radial360 && f < 1.0f) {
    DrawRadial(area, uv, c, tex, list);
    return;
  }
  // A bar: the part of the area (and of the picture) from the fill origin up to the amount.
  Rect part = area, partUv = uv;
  if (f < 1.0f && fillMethod == FillMethod::Horizontal) {
    const bool fromRight = fillOrigin == FillOrigin::Right || fillOrigin == FillOrigin::Top;
    part.width = area.width * f;
    partUv.width = uv.width * f;
    // Position and texture shift together, so the picture is uncovered and not squeezed: 200 wide
    // at 0.25 from the right draws the last 50 pixels with the last quarter of the texture.
    if (fromRight) {
      part.x = area.xMax() - part.width;
      partUv.x = uv.xMax() - partUv.width;
    }
  } else if (f < 1.0f && fillMethod == FillMethod::Vertical) {
    const bool fromTop = fillOrigin == FillOrigin::Top || fillOrigin == FillOrigin::Right;
    part.height = area.height * f;
    partUv.height = uv.height * f;
    if (fromTop) {
      part.y = area.yMax() - part.height;
      partUv.y = uv.yMax() - partUv.height;
    }
  }
  // The scale is made positive because a mirrored element would otherwise get negative border
  // widths.
  if (sliced)
    DrawSliced(part, glm::abs(node.space.scale), c, list);
  else
    list.AddQuad(part, c, tex, partUv);
}

void Image::DrawSliced(const Rect& area, Vec2 scale, const Color& c, DrawList2D& list) const {
  const Texture& tex = *sprite->texture();
  const Rect uv = sprite->uvRect();
  const Vec4& b = sprite->border;  // left, bottom, right, top in sprite pixels
  // On screen the border keeps its reference size, shrunk only where the area is too small for it.
  Vec2 lo(b.x * scale.x, b.y * scale.y), hi(b.z * scale.x, b.w * scale.y);
  // Both borders shrink by the same factor: 20 + 20 in a width of 30 gives 15 each and leaves no
  // middle.
  if (lo.x + hi.x > area.width) {
    const float k = area.width / (lo.x + hi.x);
    lo.x *= k;
    hi.x *= k;
  }
  if (lo.y + hi.y > area.height) {
    const float k = area.height / (lo.y + hi.y);
    lo.y *= k;
    hi.y *= k;
  }
  const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
  const float xs[4] = {area.x, area.x + lo.x, area.xMax() - hi.x, area.xMax()};
  const float ys[4] = {area.y, area.y + lo.y, area.yMax() - hi.y, area.yMax()};
  // The texture cuts use the unshrunk border, so a squeezed corner still shows its whole picture.
  const float us[4] = {uv.x, uv.x + b.x / tw, uv.xMax() - b.z / tw, uv.xMax()};
  const float vs[4] = {uv.y, uv.y + b.y / th, uv.yMax() - b.w / th, uv.yMax()};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      list.AddQuad(Rect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]), c, &tex,
                   Rect(us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]));
    }
}

void Image::DrawRadial(const Rect& area, const Rect& uv, const Color& c, const Texture* tex,
                       DrawList2D& list) const {
  // A fan around the centre: the sweep's two ends plus every corner it passes.
  const float start = StartAngle(fillOrigin);
  const float sign = fillClockwise ? -1.0f : 1.0f;
  const float sweep = kTau * fillAmount_;
  // Room for the start, up to four corners and the end.
  std::array<float, 6> steps{};
  size_t count = 0;
  steps[count++] = 0.0f;
  // The angle of the top-right corner seen from the centre; the other three mirror it.
  const float a = std::atan2(area.height, area.width);
  for (const float corner : {a, kTau * 0.5f - a, kTau * 0.5f + a, kTau - a}) {
    // fmod keeps the sign of its input, hence the added turn. For a square filled clockwise from
    // the top to 0.5, the corners lie 45, 315, 225 and 135 degrees along; the sweep of 180 keeps
    // 45 and 135.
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
  // The centre plus six steps make 7 vertices, and the five triangles between those steps need 15
  // indices.
  std::array<Vertex2D, 7> vertices;
  std::array<uint32_t, 15> indices;
  vertices[0] = vertex(area.center());
  for (size_t i = 0; i < count; ++i) vertices[i + 1] = vertex(BoundaryPoint(area, start + sign * steps[i]));
  size_t n = 0;
  // Each triangle joins the centre to two neighbouring steps, so the half-filled square above,
  // with steps 0, 45, 135 and 180, gives three.
  for (uint32_t i = 1; i < count; ++i) {
    indices[n++] = 0;
    indices[n++] = i;
    indices[n++] = i + 1;
  }
  list.AddTriangles(std::span(vertices.data(), count + 1), std::span(indices.data(), n), tex);
}

}  // namespace eng
