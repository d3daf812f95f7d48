#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

namespace eng {

using namespace physics_detail;

namespace {

struct RayHitRec {
  ColliderRec* collider;
  btScalar fraction;
  btVector3 normal;
};

struct AllHitsCallback : btCollisionWorld::RayResultCallback {
  std::vector<RayHitRec> hits;
  AllHitsCallback() {
    m_collisionFilterGroup = kAllGroups;
    m_collisionFilterMask = kAllGroups;
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // precise on round shapes
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRec* c = ResolveCollider(r.m_collisionObject->getCollisionShape(), index);
    if (!c) return m_closestHitFraction;
    const btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back({c, r.m_hitFraction, normal});
    return m_closestHitFraction;  // keep looking: every hit counts
  }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe;
  unsigned stamp;
  std::vector<Collider*> found;
  OverlapCallback(const btCollisionObject* p, unsigned s) : probe(p), stamp(s) {
    m_collisionFilterGroup = kAllGroups;
    m_collisionFilterMask = kAllGroups;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 1e-4f) return 0;
    const bool firstIsProbe = w0->getCollisionObject() == probe;
    const btCollisionObjectWrapper* other = firstIsProbe ? w1 : w0;
    ColliderRec* c = ResolveCollider(other->getCollisionShape(), firstIsProbe ? index1 : index0);
    if (c && c->queryStamp != stamp) {
      c->queryStamp = stamp;
      found.push_back(c->collider);
    }
    return 0;
  }
};

}  // namespace

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance) {
  std::vector<RaycastHit> out;
  const float len = glm::length(direction);
  if (!(len > 1e-8f) || !(maxDistance >= 0.0f) || !std::isfinite(len)) return out;
  impl_->Flush();
  impl_->SyncTransforms(false);
  const Vec3 dir = direction / len;
  // An endless ray ends just past the farthest corner of everything in the world, which keeps
  // hit points precise.
  btVector3 lo, hi;
  impl_->broadphase.getBroadphaseAabb(lo, hi);
  float reach = 0.0f;
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
    reach = std::max(reach, glm::length(corner - origin));
  }
  const float length = std::min(maxDistance, reach + 1.0f);
  if (length <= 0.0f) return out;
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * length);
  AllHitsCallback cb;
  impl_->world.rayTest(from, to, cb);
  std::sort(cb.hits.begin(), cb.hits.end(), [](const RayHitRec& x, const RayHitRec& y) {
    return x.fraction != y.fraction ? x.fraction < y.fraction : x.collider->id < y.collider->id;
  });
  const unsigned stamp = ++impl_->queryStamp;
  for (const RayHitRec& h : cb.hits) {
    if (h.collider->queryStamp == stamp) continue;  // nearest hit of each collider only
    h.collider->queryStamp = stamp;
    RaycastHit hit;
    hit.collider = h.collider->collider;
    hit.rigidbody = h.collider->body ? h.collider->body->rb : nullptr;
    hit.distance = h.fraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(ToVec(h.normal));
    out.push_back(hit);
  }
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& centre, float radius) {
  if (!(radius >= 0.0f) || !std::isfinite(radius)) return {};
  impl_->Flush();
  impl_->SyncTransforms(false);
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  OverlapCallback cb(&probe, ++impl_->queryStamp);
  impl_->world.contactTest(&probe, cb);
  return std::move(cb.found);
}

std::vector<RaycastHit> Physics::RaycastAll(Scene& scene, const Vec3& origin, const Vec3& direction,
                                            float maxDistance) {
  return scene.GetService<PhysicsWorld>().RaycastAll(origin, direction, maxDistance);
}

std::vector<Collider*> Physics::OverlapSphere(Scene& scene, const Vec3& centre, float radius) {
  return scene.GetService<PhysicsWorld>().OverlapSphere(centre, radius);
}

}  // namespace eng
