// PhysicsWorld: the scene's physics service (scene.GetService<PhysicsWorld>()). In the physics
// phase of each frame it runs fixed steps of Time::fixedDeltaTime until it has caught up with game
// time, at most five per frame, and after each step calls OnCollisionEnter on both sides of every
// pair of colliders that began to touch and OnTriggerEnter on both sides of every trigger entry.
// Callbacks go to the components of the collider's object and of its attached body's object.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"

namespace eng {

class Collider;
class Joint;
class Rigidbody;

class PhysicsWorld : public Service {
 public:
  static constexpr int kMaxStepsPerFrame = 5;

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Run(Phase phase, float deltaTime) override;
  // One fixed step now, with its callbacks.
  void Step();

  Vec3 gravity() const { return gravity_; }
  void SetGravity(const Vec3& g);

  int bodyCount() const;      // rigid bodies in the world
  int colliderCount() const;  // enabled colliders of active objects

  // As Physics::RaycastAll, Physics::Raycast and Physics::OverlapSphere.
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                     uint32_t layers = Physics::kAllLayers);
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit, const std::string& tag,
               uint32_t layers = Physics::kAllLayers);
  std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius, uint32_t layers = Physics::kAllLayers);

 private:
  friend class Rigidbody;
  friend class Collider;
  friend class Joint;
  friend class HingeJoint;
  struct Impl;

  Scene& scene_;
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  double accumulator_ = 0.0;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
