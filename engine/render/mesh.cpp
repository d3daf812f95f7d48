/*
 * Builds indexed triangle meshes for basic shapes, tubes and ribbons. The basic shapes go through
 * Shared, which calls the matching Make function on the first request and returns the same mesh
 * afterwards; Tube, Ribbon and Copy build a new mesh on each call. The builders fill vertices and
 * indices and end in Finish, whose call to Changed brings bounds, index list and version up to
 * date. Code that edits the two arrays directly has to call Changed itself.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <tuple>
#include <utility>

namespace eng {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m) {
  m->Changed();
  return m;
}

// Splits the quad along a-c, keeping the corner order in both triangles, so the corners must be
// given in order around the rim.
void Quad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A surface of revolution around Y: rings of (radius, y) profile points.
std::shared_ptr<Mesh> Lathe(const std::vector<Vec2>& profile, int segments) {
  // Each profile point becomes a ring of `segments` vertices, and neighbouring rings are joined by
  // quads. A point of radius 0 still gets a full ring, all in one place, which closes the surface
  // there at the price of some triangles without area. The result has not been through Changed;
  // callers pass it to Finish.
  auto m = std::make_shared<Mesh>();
  segments = std::max(segments, 3);
  const auto seg = static_cast<uint32_t>(segments);
  for (const Vec2& p : profile)
    for (int s = 0; s < segments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      m->vertices.emplace_back(p.x * std::cos(a), p.y, p.x * std::sin(a));
    }
  for (uint32_t r = 0; r + 1 < profile.size(); ++r)
    for (uint32_t s = 0; s < seg; ++s) {
      // The modulo joins the last column to the first: with 8 segments, s = 7 connects to 0, so no
      // seam vertices are duplicated.
      const uint32_t a = r * seg + s, b = r * seg + (s + 1) % seg;
      Quad(*m, a, b, b + seg, a + seg);
    }
  return m;
}

// Shared unit shapes by kind and parameters.
using ShapeKey = std::tuple<int, float, float, float, int, int>;
// The first key field tells the kinds of shape apart, and the rest are the parameters exactly as
// passed, before any clamping. The map keeps its meshes alive until the program ends, and callers
// with equal parameters hold the same object, so editing one changes it for all of them. Use Copy
// or a Make function for a mesh that will be modified.
std::shared_ptr<Mesh> Shared(const ShapeKey& key, const std::function<std::shared_ptr<Mesh>()>& make) {
  static std::map<ShapeKey, std::shared_ptr<Mesh>> shapes;
  auto& slot = shapes[key];
  if (!slot) slot = make();
  return slot;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Copy() const {
  auto m = std::make_shared<Mesh>();
  m->vertices = vertices;
  m->indices = indices;
  return Finish(std::move(m));
}

// Must run after any edit of vertices or indices. Bounds cover every vertex, including those no
// triangle uses, and collapse to the origin for an empty mesh.
void Mesh::Changed() {
  if (vertices.empty()) {
    boundsMin_ = boundsMax_ = Vec3(0.0f);
  } else {
    boundsMin_ = boundsMax_ = vertices[0];
    for (const Vec3& v : vertices) {
      boundsMin_ = glm::min(boundsMin_, v);
      boundsMax_ = glm::max(boundsMax_, v);
    }
  }
  // A triangle naming a vertex that does not exist is dropped rather than read out of range.
  const auto n = static_cast<uint32_t>(vertices.size());
  // Cuts an incomplete triangle off the end: 8 indices become 6. The loop below can then read
  // three at a time.
  indices.resize(indices.size() / 3 * 3);
  for (size_t i = 0; i < indices.size();) {
    // After an erase the next triangle has moved to position i, so i advances only when the
    // triangle is kept.
    if (indices[i] >= n || indices[i + 1] >= n || indices[i + 2] >= n)
      indices.erase(indices.begin() + static_cast<std::ptrdiff_t>(i), indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
    else
      i += 3;
  }
  ++version_;
}

std::shared_ptr<Mesh> Mesh::Box(const Vec3& size) {
  return Shared({0, size.x, size.y, size.z, 0, 0}, [&] { return MakeBox(size); });
}

std::shared_ptr<Mesh> Mesh::MakeBox(const Vec3& size) {
  auto m = std::make_shared<Mesh>();
  const Vec3 h = size * 0.5f;
  // The bits of i choose the signs of x, y and z in turn: corner 5 (binary 101) is (+x, -y, +z).
  // The quads below depend on this numbering and wind counter-clockwise seen from outside.
  for (int i = 0; i < 8; ++i)
    m->vertices.emplace_back((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
  Quad(*m, 0, 2, 3, 1);  // -z
  Quad(*m, 4, 5, 7, 6);  // +z
  Quad(*m, 0, 1, 5, 4);  // -y
  Quad(*m, 2, 6, 7, 3);  // +y
  Quad(*m, 0, 4, 6, 2);  // -x
  Quad(*m, 1, 3, 7, 5);  // +x
  return Finish(std::move(m));
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
  return Shared({1, radius, 0, 0, segments, rings}, [&] { return MakeSphere(radius, segments, rings); });
}

std::shared_ptr<Mesh> Mesh::MakeSphere(float radius, int segments, int rings) {
  // Two rings are the least that leave a profile point between the poles; with fewer the sphere
  // would have no volume.
  rings = std::max(rings, 2);
  std::vector<Vec2> profile;
  for (int r = 0; r <= rings; ++r) {
    // Runs from the bottom pole to the top. With rings = 2 the profile is (0, -radius), (radius,
    // 0), (0, radius).
    const float a = kPi * static_cast<float>(r) / static_cast<float>(rings);
    profile.emplace_back(radius * std::sin(a), -radius * std::cos(a));
  }
  return Finish(Lathe(profile, segments));
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
  return Shared({2, radius, height, 0, segments, 0}, [&] { return MakeCapsule(radius, height, segments); });
}

std::shared_ptr<Mesh> Mesh::MakeCapsule(float radius, float height, int segments) {
  // The height includes both caps: radius 0.5 and height 2 leave a straight part from -0.5 to 0.5.
  // A height below twice the radius gives a sphere of that radius, taller than asked.
  const float half = std::max(height * 0.5f - radius, 0.0f);
  const int capRings = std::max(segments / 4, 2);
  std::vector<Vec2> profile;
  for (int r = 0; r <= capRings; ++r) {
    const float a = 0.5f * kPi * static_cast<float>(r) / static_cast<float>(capRings);
    profile.emplace_back(radius * std::sin(a), -half - radius * std::cos(a));
  }
  // The lower cap ended at full radius at -half and this one starts at full radius at +half, so
  // the quads between those two rings form the straight wall.
  for (int r = 0; r <= capRings; ++r) {
    const float a = 0.5f * kPi * static_cast<float>(r) / static_cast<float>(capRings);
    profile.emplace_back(radius * std::cos(a), half + radius * std::sin(a));
  }
  return Finish(Lathe(profile, segments));
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
  return Shared({3, radius, height, 0, segments, 0}, [&] { return MakeCylinder(radius, height, segments); });
}

std::shared_ptr<Mesh> Mesh::MakeCylinder(float radius, float height, int segments) {
  const float h = height * 0.5f;
  // Zero-radius rings at the ends close the caps.
  return Finish(Lathe({{0.0f, -h}, {radius, -h}, {radius, h}, {0.0f, h}}, segments));
}

std::shared_ptr<Mesh> Mesh::Plane(const Vec2& size, int subdivisions) {
  return Shared({4, size.x, size.y, 0, subdivisions, 0}, [&] { return MakePlane(size, subdivisions); });
}

std::shared_ptr<Mesh> Mesh::MakePlane(const Vec2& size, int subdivisions) {
  auto m = std::make_shared<Mesh>();
  const int n = std::max(subdivisions, 1);
  // There is one more vertex than cells along each side: n = 2 gives rows of 3 and 9 vertices, and
  // the first cell uses 0, 3, 4, 1. The faces look up, towards +y.
  const auto row = static_cast<uint32_t>(n + 1);
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x)
      m->vertices.emplace_back(size.x * (static_cast<float>(x) / static_cast<float>(n) - 0.5f), 0.0f,
                               size.y * (static_cast<float>(z) / static_cast<float>(n) - 0.5f));
  for (uint32_t z = 0; z < static_cast<uint32_t>(n); ++z)
    for (uint32_t x = 0; x < static_cast<uint32_t>(n); ++x) {
      const uint32_t a = z * row + x;
      Quad(*m, a, a + row, a + row + 1, a + 1);
    }
  return Finish(std::move(m));
}

std::shared_ptr<Mesh> Mesh::Disc(float radius, int segments) {
  return Shared({5, radius, 0, 0, segments, 0}, [&] { return MakeDisc(radius, segments); });
}

std::shared_ptr<Mesh> Mesh::MakeDisc(float radius, int segments) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(segments, 3);
  m->vertices.emplace_back(0.0f, 0.0f, 0.0f);
  for (int s = 0; s < segments; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    m->vertices.emplace_back(radius * std::cos(a), 0.0f, radius * std::sin(a));
  }
  const auto seg = static_cast<uint32_t>(segments);
  // Vertex 0 is the centre and the rim starts at 1. Taking the next rim vertex before the current
  // one makes the faces look up; with 3 segments the triangles are 0 2 1, 0 3 2 and 0 1 3.
  for (uint32_t s = 0; s < seg; ++s) m->indices.insert(m->indices.end(), {0, 1 + (s + 1) % seg, 1 + s});
  return Finish(std::move(m));
}

std::shared_ptr<Mesh> Mesh::Tube(std::span<const Vec3> input, float radius, int sides) {
  auto m = std::make_shared<Mesh>();
  std::vector<Vec3> pts;
  for (const Vec3& p : input)
    if (pts.empty() || glm::distance(pts.back(), p) > 1e-6f) pts.push_back(p);
  // Repeated points have no direction to normalise, so they were dropped above. Fewer than two
  // distinct points give an empty mesh, not null.
  if (pts.size() < 2) return Finish(std::move(m));
  sides = std::max(sides, 3);
  const auto ring = static_cast<uint32_t>(sides);

  // Rings perpendicular to the averaged direction, framed by parallel transport so they do not twist.
  Vec3 tangent = glm::normalize(pts[1] - pts[0]);
  // A nearly vertical start uses kRight, because its cross product with kUp would be close to
  // zero.
  Vec3 across = glm::abs(tangent.y) < 0.9f ? glm::normalize(glm::cross(tangent, kUp))
                                           : glm::normalize(glm::cross(tangent, kRight));
  for (size_t i = 0; i < pts.size(); ++i) {
    Vec3 t;
    if (i == 0) t = pts[1] - pts[0];
    else if (i + 1 == pts.size()) t = pts[i] - pts[i - 1];
    else t = glm::normalize(pts[i] - pts[i - 1]) + glm::normalize(pts[i + 1] - pts[i]);
    // The two directions cancel where the path doubles straight back, so the incoming one is used.
    // Only inner points get here, as kept neighbours are more than 1e-6 apart, and i - 1 is
    // therefore valid.
    if (glm::length(t) < 1e-6f) t = pts[i] - pts[i - 1];
    t = glm::normalize(t);
    // Removes from the previous ring's `across` its part along t, leaving the nearest
    // perpendicular direction. If nothing is left, the next line picks a new one.
    across = glm::cross(t, glm::cross(across, t));
    across = glm::length(across) > 1e-6f ? glm::normalize(across) : glm::normalize(glm::cross(t, kUp + kRight));
    const Vec3 up = glm::cross(t, across);
    tangent = t;
    for (int s = 0; s < sides; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
      m->vertices.push_back(pts[i] + (across * std::cos(a) + up * std::sin(a)) * radius);
    }
  }
  for (uint32_t r = 0; r + 1 < pts.size(); ++r)
    for (uint32_t s = 0; s < ring; ++s) {
      const uint32_t a = r * ring + s, b = r * ring + (s + 1) % ring;
      Quad(*m, a, b, b + ring, a + ring);
    }
  const auto lastRing = static_cast<uint32_t>(pts.size() - 1) * ring;
  // Closes both ends with fans from the first vertex of each end ring. The first ring is wound the
  // other way round so that both caps face outwards.
  for (uint32_t s = 1; s + 1 < ring; ++s) {
    m->indices.insert(m->indices.end(), {0, s + 1, s});
    m->indices.insert(m->indices.end(), {lastRing, lastRing + s, lastRing + s + 1});
  }
  return Finish(std::move(m));
}

std::shared_ptr<Mesh> Mesh::Ribbon(std::span<const Vec3> points, const RibbonStyle& style, const Vec3& normal,
                                   float thickness) {
  auto m = std::make_shared<Mesh>();
  std::vector<RibbonVertex> verts;
  std::vector<uint32_t> idx;
  RibbonFacing facing;
  facing.normal = normal;
  // The facing keeps its default of a fixed normal, so the shape does not depend on any viewpoint.
  BuildRibbon(points, style, facing, verts, idx);
  if (thickness <= 0.0f) {
    for (const RibbonVertex& v : verts) m->vertices.push_back(v.position);
    m->indices = std::move(idx);
    return Finish(std::move(m));
  }
  // A slab: the band on both faces and a wall along every edge on the rim of a piece of the band
  // (the band's pieces overlap; each is closed in itself). Every face turns counter-clockwise seen
  // from outside, so only the outside needs drawing.
  const Vec3 up = glm::normalize(normal);
  const Vec3 offset = up * (thickness * 0.5f);
  const auto n = static_cast<uint32_t>(verts.size());
  // Vertex i of the band is stored at i on the front and at i + n on the back; the indices below
  // rely on this.
  for (const RibbonVertex& v : verts) m->vertices.push_back(v.position + offset);
  for (const RibbonVertex& v : verts) m->vertices.push_back(v.position - offset);
  std::vector<uint32_t> band;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const Vec3 &a = verts[idx[i]].position, &b = verts[idx[i + 1]].position, &c = verts[idx[i + 2]].position;
    // Positive when the triangle is counter-clockwise seen from the normal's side. BuildRibbon
    // mixes both windings, for example in segment quads and cap fans, so triangles are turned to
    // agree here, and those without area are dropped.
    const float turn = glm::dot(glm::cross(b - a, c - a), up);
    if (turn == 0.0f) continue;
    if (turn > 0.0f)
      band.insert(band.end(), {idx[i], idx[i + 1], idx[i + 2]});
    else
      band.insert(band.end(), {idx[i], idx[i + 2], idx[i + 1]});
  }
  // Holds each edge in its direction of travel. With one winding throughout, two triangles sharing
  // an edge run along it in opposite directions, so an edge whose reverse is missing lies on a
  // rim. A segment's diagonal appears both ways and gets no wall.
  std::set<std::pair<uint32_t, uint32_t>> edges;
  for (size_t i = 0; i < band.size(); i += 3)
    for (size_t e = 0; e < 3; ++e) edges.insert({band[i + e], band[i + (e + 1) % 3]});
  for (size_t i = 0; i < band.size(); i += 3) {
    m->indices.insert(m->indices.end(), {band[i], band[i + 1], band[i + 2]});
    // The back face swaps two corners so that it looks away from the front.
    m->indices.insert(m->indices.end(), {band[i] + n, band[i + 2] + n, band[i + 1] + n});
    for (size_t e = 0; e < 3; ++e) {
      const uint32_t a = band[i + e], b = band[i + (e + 1) % 3];
      if (!edges.contains({b, a})) Quad(*m, a, a + n, b + n, b);
    }
  }
  return Finish(std::move(m));
}

}  // namespace eng
