/*
 * Joints join the physics world while enabled, and their settings become Bullet constraints
 * between two bodies or between a body and the world. A component holds a record from AddJoint to
 * RemoveJoint; setters store their value and, if there is a record, mark it dirty. TryBuildJoint
 * reads the stored values and current body poses, and leaves the record unbuilt until the bodies
 * it needs are in the world. DestroyConstraint undoes that work and unlinks the record from both
 * bodies.
 */
#include "engine/physics/joint.h"

#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/rigidbody.h"

namespace eng {

using namespace physics_detail;

namespace {

float Radians(float degrees) { return glm::radians(degrees); }

// Joint frame in world space: origin at the anchor, `frameAxis` turned onto the joint's axis.
btTransform WorldFrame(const Joint& j, const Vec3& frameAxis) {
  const Transform& t = j.transform();
  Vec3 axis = t.TransformDirection(j.axis());
  // An axis too short to normalize falls back to the object's right direction, as dividing by its
  // length would give NaNs.
  axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : t.TransformDirection(kRight);
  return btTransform(ToBt(glm::rotation(frameAxis, axis)), ToBt(t.TransformPoint(j.anchor())));
}

}  // namespace

Joint::~Joint() {
  if (rec_) world_->impl_->RemoveJoint(*this);
}

void Joint::OnEnable() {
  world_ = &scene().GetService<PhysicsWorld>();
  if (!rec_) world_->impl_->AddJoint(*this);
}

void Joint::OnDisable() {
  if (rec_) world_->impl_->RemoveJoint(*this);
}

void Joint::OnDestroy() { OnDisable(); }

void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = Ref<Rigidbody>(body);
  // Remembers that a partner was set, because the Ref alone reads null both for a destroyed body
  // and for none; TryBuildJoint must tell these apart.
  hasPartner_ = body != nullptr;
  LimitsChanged();
}

void Joint::SetAnchor(const Vec3& a) {
  anchor_ = a;
  LimitsChanged();
}

void Joint::SetAxis(const Vec3& a) {
  axis_ = a;
  LimitsChanged();
}

void Joint::LimitsChanged() {
  if (rec_) world_->impl_->MarkJointDirty(*rec_);
}

void BallJoint::SetLimits(float swing1, float swing2, float twist) {
  swing1_ = std::clamp(swing1, 0.0f, 180.0f);
  swing2_ = std::clamp(swing2, 0.0f, 180.0f);
  twist_ = std::clamp(twist, 0.0f, 180.0f);
  LimitsChanged();
}

void HingeJoint::SetLimits(float minAngle, float maxAngle) {
  // Swapping before clamping keeps min at or below max: (200, -10) becomes -10 to 180. Reversed
  // limits would tell Bullet the hinge is free.
  if (minAngle > maxAngle) std::swap(minAngle, maxAngle);
  min_ = std::clamp(minAngle, -180.0f, 180.0f);
  max_ = std::clamp(maxAngle, -180.0f, 180.0f);
  useLimits_ = true;
  LimitsChanged();
}

void HingeJoint::ClearLimits() {
  useLimits_ = false;
  LimitsChanged();
}

float HingeJoint::angle() const {
  const JointRec* rec = this->rec();
  if (!rec || !rec->constraint) return 0.0f;
  auto* hinge = static_cast<btHingeConstraint*>(rec->constraint.get());
  return glm::degrees(hinge->getHingeAngle());
}

void PhysicsWorld::Impl::DestroyConstraint(JointRec& j) {
  // Bullet holds a raw pointer to the constraint, so it must leave the world before it is freed.
  if (j.constraint) world.removeConstraint(j.constraint.get());
  j.constraint.reset();
  for (BodyRec* b : {j.a, j.b})
    if (b) b->joints.erase(std::remove(b->joints.begin(), b->joints.end(), &j), b->joints.end());
  j.a = j.b = nullptr;
  jointsDirty = true;
}

void PhysicsWorld::Impl::TryBuildJoint(JointRec& j) {
  if (j.constraint) return;
  Joint& joint = *j.joint;
  Rigidbody* own = joint.GetComponent<Rigidbody>();
  if (!own) {
    if (!j.warned) LogWarning("Joint on '" + joint.gameObject().name() + "' needs a Rigidbody on the same object");
    j.warned = true;
    return;
  }
  Rigidbody* other = joint.connectedBody();
  if (joint.hasPartner_ && !other) return;  // its partner is gone: the joint has let go
  BodyRec* a = own->rec_;
  BodyRec* b = other ? other->rec_ : nullptr;
  if (!a || !a->inWorld || (other && (!b || !b->inWorld))) return;  // waits until both are in the world
  if (a == b) {
    if (!j.warned) LogWarning("Joint on '" + joint.gameObject().name() + "' is connected to its own body");
    j.warned = true;
    return;
  }
  const bool hinge = dynamic_cast<HingeJoint*>(&joint) != nullptr;
  // Bullet's hinge turns about its frame's Z axis, while the cone-twist constraint twists about X,
  // so each kind maps a different frame axis onto the joint's axis.
  const btTransform world = WorldFrame(joint, hinge ? kForward : kRight);
  const btTransform frameA = BodyPose(*a).inverse() * world;
  // Both frames come from one world frame, so they coincide when built and angles start at zero.
  // Without a partner, the fixed body sits at the origin and the world frame serves as is.
  const btTransform frameB = b ? BodyPose(*b).inverse() * world : world;
  btRigidBody& bodyA = *a->body;
  btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
  if (hinge) {
    const auto& h = static_cast<const HingeJoint&>(joint);
    auto c = std::make_unique<btHingeConstraint>(bodyA, bodyB, frameA, frameB);
    if (h.useLimits())
      c->setLimit(Radians(h.minAngle()), Radians(h.maxAngle()));
    else
      c->setLimit(1.0f, -1.0f);  // lower above upper: free
    j.constraint = std::move(c);
  } else {
    const auto& ball = static_cast<const BallJoint&>(joint);
    auto c = std::make_unique<btConeTwistConstraint>(bodyA, bodyB, frameA, frameB);
    c->setLimit(Radians(ball.swingLimit1()), Radians(ball.swingLimit2()), Radians(ball.twistLimit()));
    j.constraint = std::move(c);
  }
  this->world.addConstraint(j.constraint.get(), true);
  j.a = a;
  j.b = b;
  a->joints.push_back(&j);
  if (b) b->joints.push_back(&j);
  // A sleeping body would not respond to the new constraint until something else woke it.
  bodyA.activate(true);
  if (b) b->body->activate(true);
}

}  // namespace eng
