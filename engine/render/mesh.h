// Mesh: triangles for MeshRenderer, shared through shared_ptr, and the procedural shapes the game
// is built from. Shapes are centred on the origin with the sizes of the usual unit primitives:
// box 1 x 1 x 1, sphere 1 across, capsule and cylinder 2 tall and 1 across, plane 10 x 10 and disc
// 1 across facing up.
// The unit shapes are shared: the same arguments give the same mesh, so objects built from them
// batch together; copy one before editing it. The renderer shades faces flat, so meshes carry
// positions only.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/line_ribbon.h"
#include "engine/render/texture.h"

namespace eng {

class Mesh {
 public:
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle

  // After editing vertices or indices: recomputes the bounds and marks the mesh for upload.
  void Changed();
  const Vec3& boundsMin() const { return boundsMin_; }
  const Vec3& boundsMax() const { return boundsMax_; }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  // An independent copy (not uploaded yet).
  std::shared_ptr<Mesh> Copy() const;
  unsigned version() const { return version_; }

  static std::shared_ptr<Mesh> Box(const Vec3& size = Vec3(1.0f));
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 10);
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16);
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);
  static std::shared_ptr<Mesh> Plane(const Vec2& size = Vec2(10.0f), int subdivisions = 1);
  // A flat round face of `radius` facing up, one layer thick: a see-through disc shows once.
  static std::shared_ptr<Mesh> Disc(float radius = 0.5f, int segments = 16);
  // A round tube of `radius` through the points, closed at both ends.
  static std::shared_ptr<Mesh> Tube(std::span<const Vec3> points, float radius, int sides = 8);
  // A flat ribbon through the points facing `normal`, with round joins and caps; with a thickness
  // above zero it is a slab of that depth along the normal.
  static std::shared_ptr<Mesh> Ribbon(std::span<const Vec3> points, const RibbonStyle& style, const Vec3& normal,
                                      float thickness = 0.0f);

  // Backend slot: set and read by the backend only.
  mutable std::unique_ptr<GpuHandle> gpu;
  mutable unsigned gpuVersion = 0;

 private:
  static std::shared_ptr<Mesh> MakeBox(const Vec3& size);
  static std::shared_ptr<Mesh> MakeSphere(float radius, int segments, int rings);
  static std::shared_ptr<Mesh> MakeCapsule(float radius, float height, int segments);
  static std::shared_ptr<Mesh> MakeCylinder(float radius, float height, int segments);
  static std::shared_ptr<Mesh> MakePlane(const Vec2& size, int subdivisions);
  static std::shared_ptr<Mesh> MakeDisc(float radius, int segments);

  Vec3 boundsMin_{0.0f};
  Vec3 boundsMax_{0.0f};
  unsigned version_ = 0;
};

}  // namespace eng
