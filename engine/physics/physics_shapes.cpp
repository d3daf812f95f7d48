/*
 * Translates engine transforms and colliders into Bullet poses, shapes and collision masks.
 * BuildShape bakes the world scale into a shape and stores its collider record on it, and
 * ResolveCollider later reads that record back from a hit. Poses therefore carry only rotation and
 * position, and a change of scale needs a new shape.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/rigidbody.h"

namespace eng::physics_detail {

namespace {
constexpr float kMinExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
}  // namespace

// Bullet needs both sides to accept a pair, so the masks mirror each other: kinematic bodies list
// static triggers and those list kinematic bodies. Static and kinematic solids ignore one another.
int MaskOf(int group) {
  switch (group) {
    case kStatic: return kDynamic | kTriggerBody;
    case kKinematic: return kDynamic | kTriggerStatic | kTriggerBody;
    case kTriggerStatic: return kKinematic | kDynamic | kTriggerBody;
    default: return kAllGroups;  // dynamic bodies and triggers on bodies
  }
}

btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

// Bullet places a body by its centre of mass, not the object's origin. An unrotated object at
// (0,2,0) with its centre at (0,0.5,0) gives (0,2.5,0); writing back must subtract the same
// offset.
btTransform BodyPose(const BodyRec& b) {
  btTransform pose = PoseOf(*b.transform);
  pose.setOrigin(pose * b.centreOfMass);
  return pose;
}

btTransform BodyPose(const BodyRec& b, const TransformSlot& placed) {
  btTransform pose = PoseOf(placed);
  pose.setOrigin(pose * b.centreOfMass);
  return pose;
}

// Column lengths of the world matrix, so mirroring is lost and the result is not negative.
Vec3 WorldScale(const TransformSlot& placed) {
  const Mat4& m = placed.world;
  return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

Vec3 WorldScale(const Transform& t) { return WorldScale(t.store().World(t.slot())); }

// Hashes the chain of parents, order included, without `t` itself; an object with no parent gives
// 0. A changed key tells SyncCollider to look for a body again.
uintptr_t AncestryKey(const Transform& t) {
  uintptr_t key = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) key = key * 31u + reinterpret_cast<uintptr_t>(p);
  return key;
}

btTransform ColliderPose(const Collider& c) {
  const Transform& t = c.transform();
  return btTransform(ToBt(t.rotation()), ToBt(t.TransformPoint(c.center())));
}

ColliderRec* ResolveCollider(const btCollisionShape* shape, int index) {
  if (!shape) return nullptr;
  if (shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    // A compound has no single owner, so without a valid child index there is no collider to name.
    if (index < 0 || index >= compound->getNumChildShapes()) return nullptr;
    shape = compound->getChildShape(index);
  }
  return static_cast<ColliderRec*>(shape->getUserPointer());
}

std::unique_ptr<btCollisionShape> BuildShape(const Collider& c, const Vec3& worldScale, ColliderRec* owner) {
  const ShapeInfo info = c.shape();
  const Vec3 s = glm::abs(worldScale);
  std::unique_ptr<btCollisionShape> shape;
  switch (info.kind) {
    case ShapeInfo::Kind::Box: {
      const Vec3 half = glm::max(info.halfExtents * s, Vec3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // The margin lies inside the box; keep it small against thin boxes.
      box->setMargin(std::min(kDefaultMargin, 0.2f * std::min({half.x, half.y, half.z})));
      shape = std::move(box);
      break;
    }
    case ShapeInfo::Kind::Sphere:
      // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1,3,2)
      // becomes 1.5.
      shape = std::make_unique<btSphereShape>(std::max(info.radius * std::max({s.x, s.y, s.z}), kMinExtent));
      break;
    case ShapeInfo::Kind::Capsule: {
      const int axis = std::clamp(info.axis, 0, 2);
      // The two axes across the capsule; the larger keeps it round.
      const float radial = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      const float radius = std::max(info.radius * radial, kMinExtent);
      // The height includes both caps, while Bullet wants only the part between them: height 2 and
      // radius 0.5 leave 1. A capsule shorter than its caps becomes a sphere.
      const float straight = std::max(info.height * s[axis] - 2.0f * radius, 0.0f);
      if (axis == 0)
        shape = std::make_unique<btCapsuleShapeX>(radius, straight);
      else if (axis == 1)
        shape = std::make_unique<btCapsuleShape>(radius, straight);
      else
        shape = std::make_unique<btCapsuleShapeZ>(radius, straight);
      break;
    }
  }
  shape->setUserPointer(owner);
  return shape;
}

// With drag 1 and step 0.02 the damping is about 0.63, and 0.37 ^ 0.02 gives back 1 / 1.02 per
// step.
float DampingFromDrag(float drag, float step) {
  if (drag <= 0.0f || step <= 0.0f) return 0.0f;
  // Per step v *= 1 / (1 + drag * step); Bullet applies v *= (1 - damping) ^ step.
  const float damping = 1.0f - std::pow(1.0f + drag * step, -1.0f / step);
  return std::clamp(damping, 0.0f, 1.0f);
}

}  // namespace eng::physics_detail
