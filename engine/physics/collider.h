// Colliders: the shapes that make objects solid, or trigger volumes that only report entries.
// A collider belongs to the nearest Rigidbody on its object or its ancestors (its attached body);
// without one it is static and follows its transform when moved. A trigger reports colliders of
// bodies (kinematic or dynamic) entering it, and every collider when it belongs to a body itself.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct ColliderRec;
}

// Axis-aligned box in world space.
struct Bounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
};

// Shape in the collider's local space, before the transform's scale.
struct ShapeInfo {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vec3 halfExtents{0.5f};  // box
  float radius = 0.5f;     // sphere, capsule
  float height = 2.0f;     // capsule, end to end
  int axis = 1;            // capsule: 0 = X, 1 = Y, 2 = Z
};

class Collider : public Component {
 public:
  ~Collider() override;

  bool enabled() const { return enabledFlag(); }
  void SetEnabled(bool value) { SetEnabledFlag(value); }
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool value);
  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& c);

  // Null when static, or while the collider is disabled or its object inactive.
  Rigidbody* attachedRigidbody() const;
  Bounds bounds() const;
  virtual ShapeInfo shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformParentChanged() override;

 protected:
  Collider() = default;
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  Vec3 center_{0.0f};
  PhysicsWorld* world_ = nullptr;
  physics_detail::ColliderRec* rec_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  const Vec3& size() const { return size_; }
  void SetSize(const Vec3& size);
  ShapeInfo shape() const override;

 private:
  Vec3 size_{1.0f};
};

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  ShapeInfo shape() const override;

 private:
  float radius_ = 0.5f;
};

// A capsule along one local axis; `height` is end to end, caps included.
class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  void SetDirection(int axis);  // 0 = X, 1 = Y, 2 = Z
  ShapeInfo shape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace eng
