/*
 * Keeps the pointer tree that objects see in step with the slot links in the scene's
 * TransformStore. Setters write local values into the slot and mark it dirty; world reads go
 * through the store, which works the matrix out only then. World setters convert to the parent's
 * space first and then take the local path.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace eng {

// slot_ can use store_ here because store_ is declared before it, and members initialise in
// declaration order.
Transform::Transform(GameObject& owner) : owner_(owner), store_(owner.scene().transforms()), slot_(store_.Add()) {}

Transform::~Transform() { store_.Remove(slot_); }

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

// Unhooks both trees but marks nothing changed; SetParent does that once the new parent is in
// place.
void Transform::DetachFromParent() {
  if (!parent_) return;
  ++reparentings_;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  store_.Detach(slot_);
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;
  // Read before detaching, since all three depend on the old parent. Reading also leaves the slot
  // clean, so the MarkDirty below is not stopped short at this slot.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  ++reparentings_;
  if (parent_) {
    parent_->children_.push_back(this);
    store_.Attach(slot_, parent_->slot_);
  }
  if (keepWorld) {
    TransformSlot& s = store_[slot_];
    if (parent_) {
      s.localPosition = parent_->InverseTransformPoint(worldPos);
      s.localRotation = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
      // A world scale of 6 under a parent scale of 2 becomes 3 locally; a zero parent axis gives 0
      // instead of a division by zero.
      const Vec3 ps = parent_->lossyScale();
      s.localScale = Vec3(ps.x != 0.0f ? worldScale.x / ps.x : 0.0f, ps.y != 0.0f ? worldScale.y / ps.y : 0.0f,
                          ps.z != 0.0f ? worldScale.z / ps.z : 0.0f);
    } else {
      s.localPosition = worldPos;
      s.localRotation = worldRot;
      s.localScale = worldScale;
    }
  }
  // Needed even when the local values stay: the new parent may be dirty, and a dirty slot must
  // have only dirty descendants.
  MarkDirty();
  store_.MarkScaleChanged(slot_);
  owner_.OnParentChanged();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// A child is tested before its own subtree, so a match below the first child wins over a second
// child of that name.
Transform* Transform::Find(const std::string& name) const {
  for (Transform* c : children_) {
    if (c->owner_.name() == name) return c;
    if (Transform* found = c->Find(name)) return found;
  }
  return nullptr;
}

void Transform::FollowMoves(MoveList* list, uint32_t tag) { store_.Follow(slot_, list, tag); }

void Transform::SetLocalPosition(const Vec3& p) {
  store_[slot_].localPosition = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
  // Normalizing here keeps rounding errors from piling up when Rotate multiplies the stored value
  // again and again.
  store_[slot_].localRotation = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
  TransformSlot& s = store_[slot_];
  s.localPosition = p;
  s.localRotation = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
  store_[slot_].localScale = s;
  MarkDirty();
  store_.MarkScaleChanged(slot_);
}

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

Quat Transform::rotation() const { return store_.World(slot_).worldRotation; }

// Rotations are left out of this product, so under a turned, stretched ancestor it can differ from
// the true lengths of the world axes.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale();
  for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale();
  return s;
}

void Transform::SetPosition(const Vec3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quat& q) {
  // World rotation is parent times local, so the parent is undone from the left: 120 degrees of
  // yaw under a parent at 90 stores 30.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  if (parent_)
    SetLocalPositionAndRotation(parent_->InverseTransformPoint(p), glm::inverse(parent_->rotation()) * q);
  else
    SetLocalPositionAndRotation(p, q);
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
  return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(p, 1.0f));
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
  const Vec3 dir = worldTarget - position();
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, worldUp));
}

}  // namespace eng
