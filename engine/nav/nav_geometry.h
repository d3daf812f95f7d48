// NavGeometry: the static world a navigation surface is built from, in world space: triangles
// that can be walked on or that block, and solid boxes (buildings) whose whole footprint, roof
// included, is kept off the surface.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct NavGeometry {
  struct Solid {
    std::array<Vec3, 4> footprint;  // corners in order around the box, at its lowest height
    float minY = 0.0f;
    float maxY = 0.0f;
    bool operator==(const Solid&) const = default;
  };

  std::vector<Vec3> vertices;
  std::vector<int> indices;  // three per triangle
  std::vector<Solid> solids;

  void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
  // A flat rectangle at `centre`, `halfSize` along X and Z: the ground.
  void AddGround(const Vec3& centre, Vec2 halfSize);
  // A box turned by `rotation`: solid (a building: nothing in or on it is walkable), or a floor
  // whose top is walked on (a ground slab, a low platform).
  enum class BoxUse { Solid, Floor };
  void AddBox(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation = IdentityQuat(),
              BoxUse use = BoxUse::Solid);
  // A mesh placed by `toWorld`. Triangles with an index outside `meshVertices` are skipped with
  // an error naming `source` and the triangle; returns false when any was.
  bool AddMesh(const std::vector<Vec3>& meshVertices, const std::vector<int>& meshIndices,
               const Mat4& toWorld = Mat4(1.0f), const std::string& source = "mesh");

  bool empty() const { return indices.empty(); }
  bool operator==(const NavGeometry&) const = default;
};

}  // namespace eng
