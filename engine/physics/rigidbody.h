// Rigidbody: makes its object a simulated body. The colliders on the object and on descendants that
// have no nearer Rigidbody form its shape. Dynamic bodies move under forces and write their
// transform back after each step; kinematic bodies follow their transform (also when an ancestor
// moves) and push dynamic bodies out of the way.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class PhysicsWorld;
namespace physics_detail {
struct BodyRec;
}

enum class ForceMode {
  Force,           // mass-dependent, acts during the next physics step
  Acceleration,    // mass-independent, acts during the next physics step
  Impulse,         // mass-dependent, changes the velocity at once
  VelocityChange,  // mass-independent, changes the velocity at once
};

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);  // must be positive; other values are refused with a warning
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value);
  bool isKinematic() const { return isKinematic_; }
  // Switching to dynamic starts the body at rest from where it is now.
  void SetKinematic(bool value);
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  // Continuous bodies are swept along their path each step so they cannot pass through thin
  // walls; for small fast bodies such as shots. Others are tested where each step leaves them.
  bool continuous() const { return continuous_; }
  void SetContinuous(bool value);

  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  // radians per second, world space
  void SetAngularVelocity(const Vec3& w);
  float speed() const { return glm::length(velocity()); }

  // Forces on kinematic bodies and on bodies of inactive objects are ignored.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  // A push away from `centre` on this body, `force` strong at the centre and falling off linearly
  // to nothing at `radius` (distance to the body's position). In Force mode it acts for one step.
  void AddExplosionForce(float force, const Vec3& centre, float radius, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformParentChanged() override;

 private:
  friend class PhysicsWorld;
  // The record of the body while it is in the world, with queued changes applied.
  physics_detail::BodyRec* LiveRec() const;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool continuous_ = false;
  Vec3 velocity_{0.0f};  // kept while the body is out of the world
  Vec3 angularVelocity_{0.0f};
  PhysicsWorld* world_ = nullptr;
  physics_detail::BodyRec* rec_ = nullptr;
};

}  // namespace eng
