// Placement of a game object: local position, rotation and scale under an optional parent,
// with ordered children and conversions between local and world space.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class GameObject;
class Transform;

// Transforms that changed since a service last looked, each listed once. A service that keeps
// copies of world placements (physics) hands its list to the transforms it follows.
struct MoveList {
  std::vector<Transform*> moved;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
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
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalPositionAndRotation(const Vec3& p, const Quat& q);  // one move, not two
  void SetLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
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

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

  void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
  // Rotates by Euler angles in degrees around the local axes.
  void Rotate(const Vec3& degrees) { SetLocalRotation(localRotation_ * Euler(degrees)); }
  void LookAt(const Vec3& worldTarget, const Vec3& worldUp = kUp);

  // Differs after any change of this transform or of an ancestor from what it was before (many
  // changes between two looks may count once); lets services notice movement.
  unsigned version() const {
    localToWorldMatrix();
    return version_;
  }
  // Grows whenever any transform anywhere gets a new parent (or loses one): lets caches of
  // ancestors tell that they still hold.
  static uint64_t reparentings() { return reparentings_; }
  // Every change of this transform or of an ancestor puts it on `list` (once until TakeMoved);
  // `tag` is the service's own record of it. Null stops following (and takes it off the list).
  void FollowMoves(MoveList* list, void* tag);
  void* moveTag() const { return moveTag_; }
  // Off the list it was put on, to be put on it again by the next change. Its world placement is
  // brought up to date, so the next change of it or of an ancestor is seen.
  void TakeMoved() {
    queued_ = false;
    localToWorldMatrix();
  }

 private:
  friend class GameObject;
  friend class Scene;
  void MarkDirty();
  void DetachFromParent();

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = IdentityQuat();
  Vec3 localScale_{1.0f};
  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_ = IdentityQuat();  // kept with world_
  // A dirty transform has only dirty descendants, and every followed one among them is on its list:
  // marking stops at the first transform that is dirty already.
  mutable bool dirty_ = true;
  bool queued_ = false;
  mutable unsigned version_ = 0;  // bumped when the world placement is worked out after a change
  MoveList* moveList_ = nullptr;
  void* moveTag_ = nullptr;
  static inline uint64_t reparentings_ = 0;
};

}  // namespace eng
