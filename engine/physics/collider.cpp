/*
 * Keeps the physics world's record of a collider in step with its component. OnEnable registers
 * the collider and OnDisable, OnDestroy or the destructor removes it; rec_ tells whether a record
 * exists. Setters store their value at once and, when there is a record, mark it dirty for the
 * world to deal with. Each subclass describes its form through shape(), which bounds() also uses.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/rigidbody.h"

namespace eng {

using namespace physics_detail;

namespace {

float NonNegative(float value, const Collider& c, const char* what) {
  // NaN fails this test as well and is replaced by 0.
  if (value >= 0.0f) return value;
  LogWarning(std::string("Collider on '") + c.gameObject().name() + "': " + what + " must not be negative, got " +
             std::to_string(value) + "; using 0");
  return 0.0f;
}

}  // namespace

// Testing rec_ alone is enough, since OnEnable sets world_ before asking for a record.
Collider::~Collider() {
  if (rec_) world_->impl_->RemoveCollider(*this);
}

void Collider::OnEnable() {
  world_ = &scene().GetService<PhysicsWorld>();
  if (!rec_) world_->impl_->AddCollider(*this);
}

void Collider::OnDisable() {
  if (rec_) world_->impl_->RemoveCollider(*this);
}

void Collider::OnDestroy() { OnDisable(); }

void Collider::OnTransformParentChanged() {
  if (rec_) world_->impl_->HierarchyChanged(transform());
}

void Collider::SetTrigger(bool value) {
  if (value == isTrigger_) return;
  isTrigger_ = value;
  if (rec_) world_->impl_->MarkColliderDirty(*rec_);
}

void Collider::SetCenter(const Vec3& c) {
  center_ = c;
  if (rec_) world_->impl_->MarkColliderDirty(*rec_);
}

// A changed size also marks the shape itself stale, which a new centre or trigger flag does not.
void Collider::ShapeChanged() {
  if (!rec_) return;
  rec_->shapeStale = true;
  world_->impl_->MarkColliderDirty(*rec_);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (!rec_) return nullptr;
  const BodyRec* body = world_->impl_->FindBody(*this);
  return body ? body->rb : nullptr;
}

// Worked out from the component alone, so it needs no record and also serves a disabled collider.
Bounds Collider::bounds() const {
  const ShapeInfo info = shape();
  Vec3 half = info.halfExtents;
  if (info.kind == ShapeInfo::Kind::Sphere) half = Vec3(info.radius);
  if (info.kind == ShapeInfo::Kind::Capsule) {
    half = Vec3(info.radius);
    // Height runs from tip to tip: radius 0.5 and height 2 give a half length of 1, while a height
    // under 1 leaves a sphere's extent of 0.5.
    half[std::clamp(info.axis, 0, 2)] = std::max(info.height * 0.5f, info.radius);
  }
  const Transform& t = transform();
  half *= physics_detail::WorldScale(t);
  const glm::mat3 rot = glm::mat3_cast(t.rotation());
  Vec3 extent(0.0f);
  // Adds up each rotated axis's reach along the world axes. Half extents (2, 1, 1) turned 90
  // degrees about Y give (1, 1, 2).
  for (int axis = 0; axis < 3; ++axis) extent += glm::abs(rot[axis]) * half[axis];
  const Vec3 c = t.TransformPoint(center_);
  return {c - extent, c + extent};
}

void BoxCollider::SetSize(const Vec3& size) {
  size_ = Vec3(NonNegative(size.x, *this, "box size x"), NonNegative(size.y, *this, "box size y"),
               NonNegative(size.z, *this, "box size z"));
  ShapeChanged();
}

ShapeInfo BoxCollider::shape() const {
  ShapeInfo s;
  s.kind = ShapeInfo::Kind::Box;
  s.halfExtents = size_ * 0.5f;
  return s;
}

void SphereCollider::SetRadius(float radius) {
  radius_ = NonNegative(radius, *this, "sphere radius");
  ShapeChanged();
}

ShapeInfo SphereCollider::shape() const {
  ShapeInfo s;
  s.kind = ShapeInfo::Kind::Sphere;
  s.radius = radius_;
  return s;
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = NonNegative(radius, *this, "capsule radius");
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = NonNegative(height, *this, "capsule height");
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // A bad axis changes nothing and marks nothing, whereas a negative size becomes 0 and still
  // counts as a change.
  if (axis < 0 || axis > 2) {
    LogWarning("CapsuleCollider on '" + gameObject().name() + "': direction must be 0 (X), 1 (Y) or 2 (Z), got " +
               std::to_string(axis) + "; keeping " + std::to_string(direction_));
    return;
  }
  direction_ = axis;
  ShapeChanged();
}

ShapeInfo CapsuleCollider::shape() const {
  ShapeInfo s;
  s.kind = ShapeInfo::Kind::Capsule;
  s.radius = radius_;
  s.height = height_;
  s.axis = direction_;
  return s;
}

}  // namespace eng
