// Placement of a game object: local position, rotation and scale under an optional parent,
// with ordered children and conversions between local and world space.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform_store.h"

namespace eng {

class GameObject;

// The placement itself lives in the scene's TransformStore; the transform is its handle and keeps
// the hierarchy as objects see it.
class Transform {
 public:
  explicit Transform(GameObject& owner);
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  // keepWorld keeps the world placement (like re-parenting in an editor); otherwise the local
  // values stay and the world placement follows the new parent.
  void SetParent(Transform* newParent, bool keepWorld = true);
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root();
  // First descendant (depth first) with this name, or null.
  Transform* Find(const std::string& name) const;

  // Local space.
  const Vec3& localPosition() const { return store_[slot_].localPosition; }
  const Quat& localRotation() const { return store_[slot_].localRotation; }
  const Vec3& localScale() const { return store_[slot_].localScale; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalPositionAndRotation(const Vec3& p, const Quat& q);  // one move, not two
  void SetLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return EulerAngles(localRotation()); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Euler(degrees)); }

  // World space.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return EulerAngles(rotation()); }
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetEulerAngles(const Vec3& degrees) { SetRotation(Euler(degrees)); }
  void SetPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  const Mat4& localToWorldMatrix() const { return store_.World(slot_).world; }
  Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

  void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
  // Rotates by Euler angles in degrees around the local axes.
  void Rotate(const Vec3& degrees) { SetLocalRotation(localRotation() * Euler(degrees)); }
  void LookAt(const Vec3& worldTarget, const Vec3& worldUp = kUp);

  // Differs after any change of this transform or of an ancestor from what it was before (many
  // changes between two looks may count once); lets services notice movement.
  unsigned version() const { return store_.World(slot_).version; }
  // Differs whenever the lengths of the world axes may have changed (a new scale here or above, a
  // new parent, a turn under a stretched ancestor); lets services skip measuring them.
  unsigned scaleVersion() const { return store_.World(slot_).scaleVersion; }
  // Grows whenever any transform anywhere gets a new parent (or loses one): lets caches of
  // ancestors tell that they still hold.
  static uint64_t reparentings() { return reparentings_; }
  // Every change of this transform or of an ancestor puts `tag`, the service's own record of it, on
  // `list` (once until TakeMoved). Null stops following (and takes it off the list).
  void FollowMoves(MoveList* list, uint32_t tag);
  uint32_t moveTag() const { return store_.link(slot_).moveTag; }
  // Off the list it was put on, to be put on it again by the next change. Its world placement is
  // brought up to date, so the next change of it or of an ancestor is seen.
  void TakeMoved() { store_.TakeMoved(slot_); }

  // Where the placement is kept, for services that read placements in bulk.
  TransformStore& store() const { return store_; }
  uint32_t slot() const { return slot_; }

 private:
  friend class GameObject;
  friend class Scene;
  void MarkDirty() { store_.MarkDirty(slot_); }
  void DetachFromParent();

  GameObject& owner_;
  TransformStore& store_;
  const uint32_t slot_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  static inline uint64_t reparentings_ = 0;
};

}  // namespace eng
