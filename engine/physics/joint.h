// Joints tie the Rigidbody on their object to a connected body (or to the world when there is
// none), for ragdolls and hanging parts. The pose at the moment the joint comes into the world is
// its rest pose: limits are measured from it. Jointed bodies do not collide with each other.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct JointRec;
}

class Joint : public Component {
 public:
  ~Joint() override;

  // Once the connected body is destroyed the joint lets go; with none set it holds to the world.
  Rigidbody* connectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody* body);
  // Pivot, in the local space of this joint's object.
  const Vec3& anchor() const { return anchor_; }
  void SetAnchor(const Vec3& a);
  // Hinge axis, or the twist axis of a ball joint, in the local space of this joint's object.
  const Vec3& axis() const { return axis_; }
  void SetAxis(const Vec3& a);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Joint() = default;
  void LimitsChanged();
  const physics_detail::JointRec* rec() const { return rec_; }

 private:
  friend class PhysicsWorld;
  Ref<Rigidbody> connectedBody_;
  bool hasPartner_ = false;
  Vec3 anchor_{0.0f};
  Vec3 axis_{1.0f, 0.0f, 0.0f};
  PhysicsWorld* world_ = nullptr;
  physics_detail::JointRec* rec_ = nullptr;
};

// Ball and socket: free to turn within a swing cone around the twist axis (half-angles in the two
// directions across it) and a twist range about it. Limits in degrees.
class BallJoint : public Joint {
 public:
  float swingLimit1() const { return swing1_; }
  float swingLimit2() const { return swing2_; }
  float twistLimit() const { return twist_; }  // symmetric: -limit .. +limit
  void SetLimits(float swing1, float swing2, float twist);

 private:
  float swing1_ = 45.0f;
  float swing2_ = 45.0f;
  float twist_ = 30.0f;
};

// Hinge: turns about its axis only, optionally within [minAngle, maxAngle] degrees.
class HingeJoint : public Joint {
 public:
  bool useLimits() const { return useLimits_; }
  float minAngle() const { return min_; }
  float maxAngle() const { return max_; }
  void SetLimits(float minAngle, float maxAngle);  // turns the limits on
  void ClearLimits();
  // Current angle about the axis, in degrees, from the rest pose; 0 while not in the world.
  float angle() const;

 private:
  bool useLimits_ = false;
  float min_ = -90.0f;
  float max_ = 90.0f;
};

}  // namespace eng
