// Scene queries: rays and sphere overlaps against the enabled colliders of active objects,
// trigger volumes included.
#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Collider;
class Rigidbody;
class Scene;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
  Transform* transform() const;
};

struct Physics {
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Layer masks: bit n stands for the objects whose `layer` is n (0 to 31). A query limited to
  // some layers sees only colliders of objects on them, and costs less while nothing on them has
  // moved; objects on other layer numbers are seen only by queries of every layer.
  static constexpr uint32_t kAllLayers = ~0u;
  static constexpr uint32_t LayerMask(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

  // Every collider along the ray, nearest first; one hit per collider. `direction` need not be
  // unit length; a zero direction or a negative distance hits nothing.
  static std::vector<RaycastHit> RaycastAll(Scene& scene, const Vec3& origin, const Vec3& direction,
                                            float maxDistance = kInfinity, uint32_t layers = kAllLayers);
  // The nearest collider along the ray within `maxDistance` (which must be finite), triggers
  // included; with a `tag`, the nearest whose object has that tag, whatever lies in front of it.
  // False when there is none.
  static bool Raycast(Scene& scene, const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      const std::string& tag = {}, uint32_t layers = kAllLayers);
  // Every collider whose shape meets the sphere, each once.
  static std::vector<Collider*> OverlapSphere(Scene& scene, const Vec3& centre, float radius,
                                              uint32_t layers = kAllLayers);
};

}  // namespace eng
