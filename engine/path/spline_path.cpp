/*
 * Turns control points into cubic spans and finds places on them by distance travelled. SetPoints
 * runs Rebuild, which fills the spans, their arc-length tables and the total length; the
 * evaluating methods only read these. A query goes from percent to distance, through Locate to a
 * span and its parameter u, then through the cubic and its derivative, and last through the
 * object's transform into world space. Triggers are stored as fractions apart from the curve, so
 * replacing the points leaves those fractions unchanged.
 */
#include "engine/path/spline_path.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace eng {
namespace {

constexpr int kSamplesPerSpan = 48;

// Centripetal knot spacing: keeps the curve from looping or cusping between uneven points.
float KnotStep(const Vec3& a, const Vec3& b) { return std::max(std::sqrt(glm::length(b - a)), 1e-4f); }

}  // namespace

void SplinePath::SetPoints(std::vector<Vec3> localPoints) {
  points_ = std::move(localPoints);
  Rebuild();
}

void SplinePath::Rebuild() {
  spans_.clear();
  length_ = 0.0;
  // Repeated points would make zero-length spans with no direction; they add nothing to the curve.
  std::vector<Vec3> pts;
  for (const Vec3& p : points_)
    if (pts.empty() || glm::length(p - pts.back()) > 1e-5f) pts.push_back(p);
  // Points that all coincide also end here, leaving no spans and length 0.
  if (pts.size() < 2) return;

  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const Vec3 p1 = pts[i];
    const Vec3 p2 = pts[i + 1];
    // The first and last spans lack an outer neighbour, so one is mirrored. With just two points
    // at x = 0 and x = 4, p0 is -4 and p3 is 8, which makes the span a straight line.
    const Vec3 p0 = i > 0 ? pts[i - 1] : 2.0f * p1 - p2;
    const Vec3 p3 = i + 2 < pts.size() ? pts[i + 2] : 2.0f * p2 - p1;
    const float t01 = KnotStep(p0, p1);
    const float t12 = KnotStep(p1, p2);
    const float t23 = KnotStep(p2, p3);
    // Tangents of the non-uniform Catmull-Rom span, scaled to the span's own 0..1 parameter.
    const Vec3 m1 = ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12) + (p2 - p1) / t12) * t12;
    const Vec3 m2 = ((p2 - p1) / t12 - (p3 - p1) / (t12 + t23) + (p3 - p2) / t23) * t12;
    Span s;
    s.c0 = p1;
    s.c1 = m1;
    // With these coefficients the span is at p1 with slope m1 when u = 0, and at p2 with slope m2
    // when u = 1.
    s.c2 = -3.0f * p1 + 3.0f * p2 - 2.0f * m1 - m2;
    s.c3 = 2.0f * p1 - 2.0f * p2 + m1 + m2;
    s.start = length_;
    // Stored before its table is filled, because LocalPoint reads the coefficients from spans_.
    spans_.push_back(std::move(s));
    Span& span = spans_.back();
    span.table.resize(kSamplesPerSpan + 1);
    span.table[0] = 0.0;
    Vec3 prev = p1;
    for (int k = 1; k <= kSamplesPerSpan; ++k) {
      const Vec3 p = LocalPoint(spans_.size() - 1, static_cast<double>(k) / kSamplesPerSpan);
      // Arc length is approximated by adding up straight chords, so the table never decreases and
      // Locate can search it by halving.
      span.table[static_cast<size_t>(k)] = span.table[static_cast<size_t>(k - 1)] + glm::length(p - prev);
      prev = p;
    }
    length_ += span.table.back();
  }
}

Vec3 SplinePath::LocalPoint(size_t span, double u) const {
  const Span& s = spans_[span];
  const float f = static_cast<float>(u);
  return s.c0 + f * (s.c1 + f * (s.c2 + f * s.c3));
}

Vec3 SplinePath::LocalTangent(size_t span, double u) const {
  const Span& s = spans_[span];
  const float f = static_cast<float>(u);
  return s.c1 + f * (2.0f * s.c2 + 3.0f * f * s.c3);
}

// Needs at least one span. The search finds the first span starting beyond the distance and steps
// back one: with spans starting at 0 and 10, distance 10 gives the second span at u = 0.
void SplinePath::Locate(double distance, size_t& span, double& u) const {
  distance = std::clamp(distance, 0.0, length_);
  auto it = std::upper_bound(spans_.begin(), spans_.end(), distance,
                             [](double d, const Span& s) { return d < s.start; });
  span = static_cast<size_t>(std::max<std::ptrdiff_t>(it - spans_.begin() - 1, 0));
  const Span& s = spans_[span];
  const double local = distance - s.start;
  auto t = std::upper_bound(s.table.begin(), s.table.end(), local);
  // At a span's very end the search runs past the table, so k is held to the last interval and u
  // comes out as 1. Between entries u is interpolated: if entries 4 and 5 hold 2.0 and 2.5, a
  // local distance of 2.25 gives u = 4.5 / 48.
  const size_t k = std::clamp<size_t>(static_cast<size_t>(t - s.table.begin()), 1, s.table.size() - 1);
  const double a = s.table[k - 1];
  const double b = s.table[k];
  const double frac = b > a ? std::clamp((local - a) / (b - a), 0.0, 1.0) : 0.0;
  u = (static_cast<double>(k - 1) + frac) / kSamplesPerSpan;
}

SplineSample SplinePath::Evaluate(double percent) const { return EvaluateDistance(PercentToDistance(std::clamp(percent, 0.0, 1.0))); }

SplineSample SplinePath::EvaluateDistance(double distance) const {
  const Transform& t = transform();
  SplineSample out;
  // Without spans, Locate must not run; the result is the first point, or the object's own
  // position when there are none.
  if (spans_.empty()) {
    out.position = points_.empty() ? t.position() : t.TransformPoint(points_.front());
    out.forward = t.forward();
    out.rotation = t.rotation();
    return out;
  }
  size_t span = 0;
  double u = 0.0;
  Locate(distance, span, u);
  out.position = t.TransformPoint(LocalPoint(span, u));
  Vec3 tangent = LocalTangent(span, u);
  // A vanishing tangent cannot be normalised, so the direction is taken from a short chord around
  // u, cut off at the span's ends.
  if (glm::length(tangent) < 1e-6f) tangent = LocalPoint(span, std::min(u + 1e-3, 1.0)) - LocalPoint(span, std::max(u - 1e-3, 0.0));
  out.forward = glm::normalize(t.TransformDirection(tangent));
  out.rotation = LookRotation(out.forward, t.up());
  out.percent = DistanceToPercent(distance);
  return out;
}

double SplinePath::DistanceToPercent(double distance) const {
  return length_ > 0.0 ? std::clamp(distance / length_, 0.0, 1.0) : 0.0;
}

SplineTrigger& SplinePath::AddTrigger(const std::string& group, double position, std::string name) {
  // Written as a negation so that NaN, which fails both comparisons, is caught too; it is placed
  // at 0.
  if (!(position >= 0.0 && position <= 1.0)) {
    const double clamped = std::isnan(position) ? 0.0 : std::clamp(position, 0.0, 1.0);
    LogWarning("SplinePath '" + gameObject().name() + "': trigger '" + name + "' in group '" + group +
               "' at position " + std::to_string(position) + " lies outside 0..1; placed at " +
               std::to_string(clamped));
    position = clamped;
  }
  auto it = std::find_if(groups_.begin(), groups_.end(), [&](const SplineTriggerGroup& g) { return g.name == group; });
  if (it == groups_.end()) {
    groups_.push_back(SplineTriggerGroup{group, {}});
    // push_back invalidates deque iterators, so the new group's iterator is taken afresh.
    it = groups_.end() - 1;
  }
  SplineTrigger& trigger = it->triggers.emplace_back();
  trigger.name = std::move(name);
  trigger.position = position;
  return trigger;
}

}  // namespace eng
