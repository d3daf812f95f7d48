// Ribbon geometry of a polyline: a flat band of varying width with round joins and round caps,
// facing a fixed normal or an eye point. LineRenderer draws it each frame; Mesh::Ribbon keeps it.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct RibbonStyle {
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  int cornerVertices = 5;  // extra vertices of a half-turn round join, fewer for gentler ones (0 = a bevel)
  int capVertices = 5;     // extra vertices of each round cap (0 = square ends)
};

// Which way the band faces: towards `eye` at every point, or along the fixed `normal`.
struct RibbonFacing {
  bool towardsEye = false;
  Vec3 eye{0.0f};
  Vec3 normal{0.0f, 0.0f, -1.0f};
};

struct RibbonVertex {
  Vec3 position;
  float along;  // 0 at the first point, 1 at the last, by length
};

// Appends the triangles of the ribbon through `points` (repeated points are ignored). A single
// point gives a round dot when caps are round, nothing otherwise.
void BuildRibbon(std::span<const Vec3> points, const RibbonStyle& style, const RibbonFacing& facing,
                 std::vector<RibbonVertex>& vertices, std::vector<uint32_t>& indices);

}  // namespace eng
