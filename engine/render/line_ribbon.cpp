#include "engine/render/line_ribbon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

constexpr float kEpsilon = 1e-6f;

// Expects a unit vector. Switching axis when v is close to X keeps the cross product at least
// about 0.43 long, so it can be normalized.
Vec3 AnyPerpendicular(const Vec3& v) {
  const Vec3 other = std::abs(v.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
  return glm::normalize(glm::cross(v, other));
}

class Writer {
 public:
  Writer(std::vector<RibbonVertex>& v, std::vector<uint32_t>& i) : verts_(v), idx_(i) {}

  uint32_t Add(const Vec3& p, float along) {
    verts_.push_back({p, along});
    return static_cast<uint32_t>(verts_.size() - 1);
  }
  void Tri(uint32_t a, uint32_t b, uint32_t c) {
    idx_.push_back(a);
    idx_.push_back(b);
    idx_.push_back(c);
  }
  // Fan around `centre` from direction `from` turning by `angle` radians towards `towards`
  // (a unit vector perpendicular to `from`), at `radius`, in `steps` pieces.
  void Fan(const Vec3& centre, float along, const Vec3& from, const Vec3& towards, float angle, float radius,
           int steps) {
    // Adds one centre and steps + 1 rim vertices, which make steps triangles; a full circle
    // repeats its first rim point at the end.
    const uint32_t c = Add(centre, along);
    uint32_t prev = Add(centre + from * radius, along);
    for (int s = 1; s <= steps; ++s) {
      const float a = angle * static_cast<float>(s) / static_cast<float>(steps);
      const uint32_t next = Add(centre + (from * std::cos(a) + towards * std::sin(a)) * radius, along);
      Tri(c, prev, next);
      prev = next;
    }
  }

 private:
  std::vector<RibbonVertex>& verts_;
  std::vector<uint32_t>& idx_;
};

}  // namespace

void BuildRibbon(std::span<const Vec3> input, const RibbonStyle& style, const RibbonFacing& facing,
                 std::vector<RibbonVertex>& vertices, std::vector<uint32_t>& indices) {
  // Points without their repeats, and the running length at each.
  thread_local std::vector<Vec3> pts;
  thread_local std::vector<float> along;
  pts.clear();
  along.clear();
  for (const Vec3& p : input)
    if (pts.empty() || glm::distance(pts.back(), p) > kEpsilon) pts.push_back(p);
  if (pts.empty()) return;
  float total = 0.0f;
  along.push_back(0.0f);
  for (size_t i = 1; i < pts.size(); ++i) {
    total += glm::distance(pts[i - 1], pts[i]);
    along.push_back(total);
  }
  for (float& a : along) a = total > 0.0f ? a / total : 0.0f;

  const auto normalAt = [&](const Vec3& p) {
    if (facing.towardsEye) {
      const Vec3 toEye = facing.eye - p;
      const float len = glm::length(toEye);
      if (len > kEpsilon) return toEye / len;
    }
    const float len = glm::length(facing.normal);
    return len > kEpsilon ? facing.normal / len : Vec3(0, 0, -1);
  };
  const auto halfWidth = [&](size_t i) {
    return 0.5f * std::max(0.0f, style.startWidth + (style.endWidth - style.startWidth) * along[i]);
  };
  // Unit vector across the band for a segment direction at a point.
  const auto sideOf = [&](const Vec3& dir, const Vec3& at) {
    const Vec3 s = glm::cross(normalAt(at), dir);
    const float len = glm::length(s);
    return len > kEpsilon ? s / len : AnyPerpendicular(dir);
  };

  Writer out(vertices, indices);
  const int capSteps = std::max(0, style.capVertices) + 1;
  const int cornerSteps = std::max(0, style.cornerVertices) + 1;
  const float pi = std::numbers::pi_v<float>;

  if (pts.size() == 1) {
    if (style.capVertices <= 0) return;
    const Vec3 n = normalAt(pts[0]);
    const Vec3 u = AnyPerpendicular(n);
    out.Fan(pts[0], 0.0f, u, glm::cross(n, u), 2.0f * pi, halfWidth(0), 2 * capSteps);
    return;
  }

  const size_t last = pts.size() - 1;
  for (size_t i = 0; i < last; ++i) {
    const Vec3 d = glm::normalize(pts[i + 1] - pts[i]);
    const Vec3 side = sideOf(d, (pts[i] + pts[i + 1]) * 0.5f);
    const float h0 = halfWidth(i), h1 = halfWidth(i + 1);
    const uint32_t a = out.Add(pts[i] - side * h0, along[i]);
    const uint32_t b = out.Add(pts[i] + side * h0, along[i]);
    const uint32_t c = out.Add(pts[i + 1] + side * h1, along[i + 1]);
    const uint32_t e = out.Add(pts[i + 1] - side * h1, along[i + 1]);
    out.Tri(a, b, c);
    out.Tri(a, c, e);

    if (i == 0 && style.capVertices > 0) out.Fan(pts[0], 0.0f, side, -d, pi, h0, capSteps);
    if (i + 1 == last && style.capVertices > 0) out.Fan(pts[last], 1.0f, -side, d, pi, h1, capSteps);

    if (i + 1 < last) {
      // Round join at pts[i+1]: fill the wedge the two bands leave open on the outside of the turn.
      const Vec3 dNext = glm::normalize(pts[i + 2] - pts[i + 1]);
      const Vec3 sideNext = sideOf(dNext, (pts[i + 1] + pts[i + 2]) * 0.5f);
      const float sign = glm::dot(side, dNext) > 0.0f ? -1.0f : 1.0f;
      const Vec3 from = side * sign, to = sideNext * sign;
      const float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
      if (angle < 1e-4f) continue;
      Vec3 towards = to - from * glm::dot(to, from);
      const float tl = glm::length(towards);
      towards = tl > kEpsilon ? towards / tl : d;  // a full U-turn goes round the tip
      // As many pieces as the turn needs: a U-turn takes them all, a slight bend of a stroke
      // sampled finely (most of a finger's) one, its arc no coarser than the U-turn's.
      const int steps = std::max(1, static_cast<int>(std::ceil(static_cast<float>(cornerSteps) * angle / pi - 1e-3f)));
      out.Fan(pts[i + 1], along[i + 1], from, towards, angle, h1, steps);
    }
  }
}

}  // namespace eng
