/*
 * Collects triangles and solid boxes in world space. Boxes, ground and meshes all end up in
 * AddTriangle, which gives each triangle three vertices of its own. Boxes that block also leave a
 * footprint and height range, which the builder uses to clear their inside and roof.
 */
#include "engine/nav/nav_geometry.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace eng {

void NavGeometry::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

void NavGeometry::AddGround(const Vec3& centre, Vec2 halfSize) {
  const Vec3 a = centre + Vec3(-halfSize.x, 0.0f, -halfSize.y);
  const Vec3 b = centre + Vec3(halfSize.x, 0.0f, -halfSize.y);
  const Vec3 c = centre + Vec3(halfSize.x, 0.0f, halfSize.y);
  const Vec3 d = centre + Vec3(-halfSize.x, 0.0f, halfSize.y);
  // Wound so the faces point up.
  AddTriangle(a, d, c);
  AddTriangle(a, c, b);
}

void NavGeometry::AddBox(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation, BoxUse use) {
  std::array<Vec3, 8> corner;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the side on X, Y and Z: corner 5 is binary 101, so +X, -Y, +Z.
    const Vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    corner[static_cast<size_t>(i)] = centre + rotation * (sign * halfExtents);
  }
  // Each row goes around one face so that its normal points outward. Row 2, 6, 7, 3 is the top: it
  // splits into 2, 6, 7 and 2, 7, 3, both facing up, which is what makes a floor walkable.
  static constexpr int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                       {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  for (const auto& f : kFaces) {
    AddTriangle(corner[f[0]], corner[f[1]], corner[f[2]]);
    AddTriangle(corner[f[0]], corner[f[2]], corner[f[3]]);
  }
  // A floor is complete with its triangles; a solid entry would clear its top as well.
  if (use == BoxUse::Floor) return;
  Solid s;
  float minY = corner[0].y;
  float maxY = corner[0].y;
  for (const Vec3& c : corner) {
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  // The footprint is the box's outline seen from above: the corners of its bottom face for an
  // upright box, which is how buildings stand.
  const Vec3 ax = rotation * Vec3(halfExtents.x, 0.0f, 0.0f);
  const Vec3 az = rotation * Vec3(0.0f, 0.0f, halfExtents.z);
  const Vec3 flat(centre.x, minY, centre.z);
  auto level = [minY](Vec3 v) { return Vec3(v.x, minY, v.z); };
  // The corners run around the outline, -X-Z, -X+Z, +X+Z, +X-Z, because the area marking needs a
  // convex polygon and not a crossed one.
  s.footprint = {level(flat - ax - az), level(flat - ax + az), level(flat + ax + az), level(flat + ax - az)};
  s.minY = minY;
  s.maxY = maxY;
  solids.push_back(s);
}

bool NavGeometry::AddMesh(const std::vector<Vec3>& meshVertices, const std::vector<int>& meshIndices,
                          const Mat4& toWorld, const std::string& source) {
  bool ok = true;
  if (meshIndices.size() % 3 != 0) {
    LogError("NavGeometry: " + source + " has " + std::to_string(meshIndices.size()) +
             " indices, not a whole number of triangles; the last ones are ignored");
    ok = false;
  }
  const int count = static_cast<int>(meshVertices.size());
  // Comparing t + 2 drops an incomplete tail: seven indices give triangles at 0 and 3, and index 6
  // is left out. It also holds for an empty list, where size minus 2 would wrap around.
  for (size_t t = 0; t + 2 < meshIndices.size(); t += 3) {
    const int i0 = meshIndices[t];
    const int i1 = meshIndices[t + 1];
    const int i2 = meshIndices[t + 2];
    if (std::min({i0, i1, i2}) < 0 || std::max({i0, i1, i2}) >= count) {
      LogError("NavGeometry: " + source + " triangle " + std::to_string(t / 3) +
               " uses a vertex index outside 0.." + std::to_string(count - 1) + "; skipped");
      ok = false;
      continue;
    }
    // The fourth component of 1 makes the matrix's translation apply to the point.
    auto place = [&](int i) { return Vec3(toWorld * Vec4(meshVertices[static_cast<size_t>(i)], 1.0f)); };
    AddTriangle(place(i0), place(i1), place(i2));
  }
  return ok;
}

}  // namespace eng
