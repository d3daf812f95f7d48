// Ribbon geometry of polylines: width, round joins and caps, degenerate input.
#include "engine/render/line_ribbon.h"

#include <gtest/gtest.h>

#include <numbers>

namespace eng {
namespace {

struct Ribbon {
  std::vector<RibbonVertex> verts;
  std::vector<uint32_t> idx;

  // True when p (in the z = 0 plane) lies inside one of the triangles.
  bool Covers(Vec2 p) const {
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      const Vec2 a(verts[idx[i]].position), b(verts[idx[i + 1]].position), c(verts[idx[i + 2]].position);
      const auto cross = [](Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; };
      const float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
      const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
      if (!(neg && pos)) return true;
    }
    return false;
  }
};

Ribbon Build(std::vector<Vec3> pts, RibbonStyle style) {
  Ribbon r;
  RibbonFacing facing;
  facing.normal = {0, 0, -1};
  BuildRibbon(pts, style, facing, r.verts, r.idx);
  return r;
}

// Distance from p to the polyline.
float DistanceToPolyline(const std::vector<Vec3>& pts, Vec3 p) {
  float best = 1e9f;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const Vec3 d = pts[i + 1] - pts[i];
    const float t = glm::clamp(glm::dot(p - pts[i], d) / glm::dot(d, d), 0.0f, 1.0f);
    best = std::min(best, glm::distance(p, pts[i] + d * t));
  }
  return best;
}

TEST(LineRibbon, RightAngleGetsARoundJoinAndNoSpikes) {
  const std::vector<Vec3> corner = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}};
  RibbonStyle style;
  style.startWidth = style.endWidth = 1.0f;
  style.cornerVertices = 6;
  style.capVertices = 0;
  const Ribbon r = Build(corner, style);
  // Every vertex lies within half a width of the line: a round join has no miter spike.
  for (const RibbonVertex& v : r.verts) EXPECT_LE(DistanceToPolyline(corner, v.position), 0.5f + 1e-4f);
  // The outer corner is filled along the arc: just inside the half width on the diagonal.
  const Vec2 outer = Vec2(4, 0) + glm::normalize(Vec2(1, -1)) * 0.45f;
  EXPECT_TRUE(r.Covers(outer));
  EXPECT_FALSE(r.Covers(Vec2(4, 0) + glm::normalize(Vec2(1, -1)) * 0.55f));
}

// A finger's stroke is sampled finely: most joins bend a little. Each takes only the pieces its
// angle needs, and the outside of every bend is still filled out to the full width.
TEST(LineRibbon, JoinsTakeThePiecesTheirTurnNeeds) {
  RibbonStyle style;
  style.startWidth = style.endWidth = 1.0f;
  style.cornerVertices = 5;
  style.capVertices = 0;
  std::vector<Vec3> arc;
  constexpr int kPoints = 41;  // a quarter circle of radius 10, 2.25 degrees a join
  for (int i = 0; i < kPoints; ++i) {
    const float a = 0.5f * std::numbers::pi_v<float> * static_cast<float>(i) / (kPoints - 1);
    arc.push_back({10.0f * std::cos(a), 10.0f * std::sin(a), 0.0f});
  }
  const Ribbon gentle = Build(arc, style);
  EXPECT_EQ(gentle.idx.size() / 3, 2 * (kPoints - 1) + (kPoints - 2)) << "two a segment, one a join";
  for (int i = 1; i + 1 < kPoints; ++i) {
    const Vec2 outward = glm::normalize(Vec2(arc[static_cast<size_t>(i)]));
    EXPECT_TRUE(gentle.Covers(Vec2(arc[static_cast<size_t>(i)]) + outward * 0.495f)) << "join " << i;
  }
  // A U-turn still goes round in every piece: six for five extra vertices.
  const Ribbon hairpin = Build({{0, 0, 0}, {4, 0, 0}, {0, 0.001f, 0}}, style);
  EXPECT_EQ(hairpin.idx.size() / 3, 2 * 2 + 6);
  EXPECT_TRUE(hairpin.Covers({4.45f, 0.0f})) << "round the tip";
}

TEST(LineRibbon, WithoutCornerVerticesTheJoinIsABevel) {
  RibbonStyle style;
  style.startWidth = style.endWidth = 1.0f;
  style.cornerVertices = 0;
  style.capVertices = 0;
  const Ribbon r = Build({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, style);
  EXPECT_TRUE(r.Covers({4.3f, -0.1f}));   // inside the bevel triangle
  EXPECT_FALSE(r.Covers({4.45f, -0.45f}));  // the very corner stays open
}

TEST(LineRibbon, WidthRunsFromStartToEndAndCapsAreRound) {
  RibbonStyle style;
  style.startWidth = 2.0f;
  style.endWidth = 0.5f;
  style.capVertices = 8;
  const Ribbon r = Build({{0, 0, 0}, {10, 0, 0}}, style);
  EXPECT_TRUE(r.Covers({0.5f, 0.9f}));
  EXPECT_FALSE(r.Covers({9.5f, 0.4f}));
  EXPECT_TRUE(r.Covers({9.5f, 0.2f}));
  // Round caps reach half a width past the ends.
  EXPECT_TRUE(r.Covers({-0.9f, 0.0f}));
  EXPECT_TRUE(r.Covers({10.2f, 0.0f}));
  EXPECT_FALSE(r.Covers({10.3f, 0.0f}));
  EXPECT_FLOAT_EQ(r.verts.front().along, 0.0f);
}

TEST(LineRibbon, RepeatedAndSinglePoints) {
  RibbonStyle style;
  style.capVertices = 4;
  const Ribbon dot = Build({{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, style);
  EXPECT_TRUE(dot.Covers({1.0f, 1.04f})) << "a point with round caps is a dot";
  style.capVertices = 0;
  EXPECT_TRUE(Build({{1, 1, 0}}, style).idx.empty());
  EXPECT_TRUE(Build({}, style).idx.empty());
  // A repeated point in the middle changes nothing.
  const Ribbon a = Build({{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}}, style);
  const Ribbon b = Build({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, style);
  EXPECT_EQ(a.idx.size(), b.idx.size());
}

TEST(LineRibbon, FacingTheEyeTurnsTheBandTowardsIt) {
  RibbonStyle style;
  style.capVertices = 0;
  RibbonFacing facing;
  facing.towardsEye = true;
  facing.eye = {0, 10, 0};  // looking down on a line along x
  std::vector<RibbonVertex> verts;
  std::vector<uint32_t> idx;
  const std::vector<Vec3> pts = {{-1, 0, 0}, {1, 0, 0}};
  BuildRibbon(pts, style, facing, verts, idx);
  for (const RibbonVertex& v : verts) EXPECT_NEAR(v.position.y, 0.0f, 1e-5f) << "the band lies flat under the eye";
}

}  // namespace
}  // namespace eng
