/*
 * Answers ray and sphere queries against the Bullet world, and gives the continuous sweep its
 * solid-hit test. A public query checks its arguments, syncs moved transforms into Bullet, then
 * asks the broadphase for candidates. For rays, FastRay tests each candidate and passes hits to
 * AllHitsCallback, which turns shapes back into collider records and filters them by tag and
 * layer. Fractions along the segment become world distances only at the end. RaycastAll and
 * OverlapSphere draw on one shared stamp counter to report a collider once, so each takes a new
 * stamp before marking records.
 */
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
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

// The full mask is tested first because LayerMask gives 0 for layer numbers outside 0 to 31, which
// would otherwise fail even a query of every layer. An object on layer 3 has bit 8, so a mask of
// 10 (layers 1 and 3) accepts it and a mask of 2 does not.
bool OnLayers(const ColliderRec& c, uint32_t layers) {
  return layers == Physics::kAllLayers || (Physics::LayerMask(c.collider->gameObject().layer) & layers) != 0;
}

struct RayHitRec {
  ColliderRec* collider;
  btScalar fraction;
  btVector3 normal;
};

// The closest fraction is returned unchanged from each path, so a hit never shortens the ray for
// later candidates. Broadphase order is not distance order: RaycastAll has to sort, and
// nearestOnly has to compare.
struct AllHitsCallback : btCollisionWorld::RayResultCallback {
  std::vector<RayHitRec> hits;
  const std::string* tag = nullptr;  // when set, only colliders whose object has it count
  uint32_t layers = Physics::kAllLayers;  // only colliders of objects on these layers count
  bool nearestOnly = false;          // keep one hit: the nearest (the lowest id among equals)
  AllHitsCallback() {
    m_collisionFilterGroup = kAllGroups;
    m_collisionFilterMask = kAllGroups;
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // precise on round shapes
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // No shape info means a lone shape, marked -1; for a compound the triangle index carries the
    // child's index.
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRec* c = ResolveCollider(r.m_collisionObject->getCollisionShape(), index);
    // Tag and layer are checked before the nearest-hit comparison, so a collider that does not
    // qualify cannot push out a farther one that does.
    if (!c || (tag && !c->collider->gameObject().CompareTag(*tag)) || !OnLayers(*c, layers)) return m_closestHitFraction;
    if (nearestOnly && !hits.empty()) {
      const RayHitRec& best = hits.front();
      // Equal fractions are settled by the lower id, which keeps the answer independent of the
      // order the broadphase visits objects in.
      if (r.m_hitFraction > best.fraction || (r.m_hitFraction == best.fraction && c->id >= best.collider->id))
        return m_closestHitFraction;
      hits.clear();
    }
    // Bullet may report a normal in the object's own space; only the rotation applies to it, as a
    // direction has no position.
    const btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back({c, r.m_hitFraction, normal});
    return m_closestHitFraction;  // keep looking: every hit counts
  }
};

// Hands Bullet's hits on one child of a compound on, marked with that child's index.
struct ChildHits : btCollisionWorld::RayResultCallback {
  btCollisionWorld::RayResultCallback& result;
  int child;
  // The flags are copied because Bullet reads them from the callback it is given, and would
  // otherwise miss the precise cast chosen by the outer one.
  ChildHits(btCollisionWorld::RayResultCallback& r, int i) : result(r), child(i) { m_flags = r.m_flags; }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = -1;
    info.m_triangleIndex = child;
    // The marked result points at a local, so the receiver must read the index during the call and
    // not keep the pointer.
    btCollisionWorld::LocalRayResult marked(r.m_collisionObject, &info, r.m_hitNormalLocal, r.m_hitFraction);
    return result.addSingleResult(marked, normalInWorldSpace);
  }
};

// Walks the broadphase along the ray like Bullet's own ray test, but meets boxes (buildings,
// titan pieces, the ground), spheres (shots) and capsules (walking titans) exactly, instead of
// through Bullet's general convex cast, which is many times slower; other shapes still go
// through Bullet.
struct FastRay : btBroadphaseRayCallback {
  btVector3 from, to;
  btTransform fromPose, toPose;
  AllHitsCallback& result;

  // The two ends must differ, since the direction is normalised. For (0,0,0) to (3,0,4) it is
  // (0.6, 0, 0.8), and m_lambda_max becomes 5, the length the broadphase walks.
  FastRay(const btVector3& a, const btVector3& b, AllHitsCallback& r) : from(a), to(b), result(r) {
    fromPose.setIdentity();
    fromPose.setOrigin(from);
    toPose.setIdentity();
    toPose.setOrigin(to);
    const btVector3 dir = (to - from).normalized();
    // An axis the ray does not move along gets a huge inverse instead of a division by zero. The
    // signs below tell the broadphase which side of a bounding box the ray meets first on each
    // axis.
    for (int i = 0; i < 3; ++i) m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
    for (int i = 0; i < 3; ++i) m_signs[i] = m_rayDirectionInverse[i] < 0.0 ? 1 : 0;
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!result.needsCollision(object->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = object->getCollisionShape();
    if (!shape->isCompound()) {
      // Exact returns whether it handled the shape, not whether it hit, so a box that was missed
      // is not tested again by Bullet.
      if (!Exact(*object, *shape, object->getWorldTransform(), -1))
        btCollisionWorld::rayTestSingle(fromPose, toPose, object, shape, object->getWorldTransform(), result);
      return true;
    }
    const auto& compound = *static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      const btCollisionShape& child = *compound.getChildShape(i);
      // Children are placed relative to the object, so the two transforms combine into the child's
      // world pose. The loop index is passed on as well, because ResolveCollider needs it to find
      // the child's collider.
      const btTransform pose = object->getWorldTransform() * compound.getChildTransform(i);
      if (Exact(*object, child, pose, i)) continue;
      ChildHits hits(result, i);
      btCollisionWorld::rayTestSingle(fromPose, toPose, object, &child, pose, hits);
    }
    return true;
  }

  // Tests a box, a sphere or a capsule and reports its hit; false for any other shape.
  bool Exact(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose, int child) {
    btScalar fraction = 0;
    btVector3 normal;
    bool hit = false;
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE)
      hit = HitBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), pose, fraction, normal);
    else if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
      hit = HitSphere(static_cast<const btSphereShape&>(shape).getRadius(), pose.getOrigin(), fraction, normal);
    else if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE)
      hit = HitCapsule(static_cast<const btCapsuleShape&>(shape), pose, fraction, normal);
    else
      return false;
    if (hit) {
      btCollisionWorld::LocalShapeInfo info;
      info.m_shapePart = -1;
      info.m_triangleIndex = child;
      // A lone shape passes no shape info, which the callback reads as index -1. The normal is
      // already in world space, hence the true below.
      btCollisionWorld::LocalRayResult found(&object, child >= 0 ? &info : nullptr, normal, fraction);
      result.addSingleResult(found, true);
    }
    return true;
  }

  // Where the segment enters the box at `pose` with `half` extents, as a fraction of the
  // segment, and the world normal of the face it enters through. A segment that starts inside
  // does not hit, as with Bullet's cast.
  bool HitBox(const btVector3& half, const btTransform& pose, btScalar& fraction, btVector3& normal) const {
    // The segment is moved into the box's frame, where the faces line up with the axes. Rotation
    // and translation keep lengths, so a fraction found there holds in the world too.
    const btVector3 a = pose.invXform(from);
    const btVector3 d = pose.getBasis().transpose() * (to - from);
    // Each axis gives the span of the segment between two opposite faces; the box is where all
    // spans overlap. With half extent 1, a = -5 and d = 10, the span is 0.4 to 0.6, so the segment
    // enters at 0.4 through the negative face.
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
      // Parallel to this pair of faces: there is no crossing to divide for, and the start alone
      // decides whether the segment can be between them.
      if (btFabs(d[i]) < SIMD_EPSILON) {
        if (a[i] < -half[i] || a[i] > half[i]) return false;
        continue;
      }
      btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
      if (t0 > t1) std::swap(t0, t1);
      if (t0 > enter) {
        enter = t0;
        axis = i;
      }
      leave = std::min(leave, t1);
      if (enter > leave) return false;
    }
    // No axis set means a segment with practically no length. A negative entry means the start is
    // inside or past the box, and above 1 the segment ends before reaching it.
    if (axis < 0 || enter < 0 || enter > 1) return false;
    btVector3 local(0, 0, 0);
    // The entry face looks against the direction of travel.
    local[axis] = d[axis] > 0 ? -1 : 1;
    normal = pose.getBasis() * local;
    fraction = enter;
    return true;
  }

  // The same for a sphere of `radius` around `centre`.
  bool HitSphere(btScalar radius, const btVector3& centre, btScalar& fraction, btVector3& normal) const {
    const btVector3 d = to - from;
    const btVector3 m = from - centre;
    // A start exactly on the surface is not inside: heading inwards it hits at fraction 0.
    if (m.length2() < radius * radius) return false;  // starts inside
    return EnterSphere(m, d, radius, fraction, normal);
  }

  // The same for a capsule: a cylinder along its up axis, capped by half spheres. The normal
  // points out of the side or the cap the segment enters through.
  bool HitCapsule(const btCapsuleShape& capsule, const btTransform& pose, btScalar& fraction, btVector3& normal) const {
    const int up = capsule.getUpAxis();
    const btScalar r = capsule.getRadius(), h = capsule.getHalfHeight();
    const btVector3 a = pose.invXform(from);
    const btVector3 d = pose.getBasis().transpose() * (to - from);
    btVector3 axisPoint(0, 0, 0);
    axisPoint[up] = btClamped(a[up], -h, h);
    // Measured from the nearest point of the core segment. Without this, a start inside the side
    // could still hit a cap from within: with r = 1 and h = 2, going from the middle 10 units up
    // would report the upper cap at 0.1.
    if ((a - axisPoint).length2() < r * r) return false;  // starts inside
    // Any value above 1 stands for no hit yet, as valid fractions end at 1.
    btScalar best = 2;
    btVector3 local(0, 0, 0);
    // The side: the segment seen across the axis against a circle of radius r.
    btVector3 across = a, step = d;
    across[up] = 0;
    step[up] = 0;
    btScalar t = 0;
    btVector3 n(0, 0, 0);
    // The circle test treats the side as endless, so the height at the hit must lie on the
    // straight part. A segment along the axis has no step across it, so EnterSphere declines and
    // the caps decide.
    if (EnterSphere(across, step, r, t, n) && btFabs(a[up] + d[up] * t) <= h) {
      best = t;
      local = n;
    }
    for (const btScalar end : {-h, h}) {
      btVector3 centre(0, 0, 0);
      centre[up] = end;
      // The inner half of each cap sphere lies within the capsule, so a segment from outside
      // reaches the outer surface earlier; keeping the smallest fraction discards such inner hits.
      if (EnterSphere(a - centre, d, r, t, n) && t < best) {
        best = t;
        local = n;
      }
    }
    if (best > 1) return false;
    fraction = best;
    normal = pose.getBasis() * local;
    return true;
  }

  // Where a segment from `m` along `d` (both relative to a sphere's centre) first enters a
  // sphere of `radius`, as a fraction of `d`, and the outward normal there.
  static bool EnterSphere(const btVector3& m, const btVector3& d, btScalar radius, btScalar& fraction, btVector3& normal) {
    // Solves a*t*t + 2*b*t + c = 0 for the distance to the centre equalling the radius. With m =
    // (-5,0,0), d = (10,0,0) and radius 1: a = 100, b = -50, c = 24, disc = 100, so t = (50 - 10)
    // / 100 = 0.4 and the normal is (-1,0,0).
    const btScalar a = d.length2();
    const btScalar b = m.dot(d);
    const btScalar c = m.length2() - radius * radius;
    if (a < SIMD_EPSILON) return false;
    const btScalar disc = b * b - a * c;
    if (disc < 0) return false;
    // The smaller root is the entry. The exit root is not tried, so a start inside gives a
    // negative t and no hit.
    const btScalar t = (-b - btSqrt(disc)) / a;
    if (t < 0 || t > 1) return false;
    fraction = t;
    normal = (m + d * t).normalized();
    return true;
  }
};

// One collider can yield several contact points, so the stamp on its record lets only the first
// add it to the list. The list keeps the order in which contacts arrive.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe;
  unsigned stamp;
  uint32_t layers;
  std::vector<Collider*> found;
  OverlapCallback(const btCollisionObject* p, unsigned s, uint32_t l) : probe(p), stamp(s), layers(l) {
    m_collisionFilterGroup = kAllGroups;
    m_collisionFilterMask = kAllGroups;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 1e-4f) return 0;
    // Bullet may hand over the pair in either order, so the probe has to be recognised before
    // shape and index are taken from the other side.
    const bool firstIsProbe = w0->getCollisionObject() == probe;
    const btCollisionObjectWrapper* other = firstIsProbe ? w1 : w0;
    ColliderRec* c = ResolveCollider(other->getCollisionShape(), firstIsProbe ? index1 : index0);
    if (c && c->queryStamp != stamp && OnLayers(*c, layers)) {
      c->queryStamp = stamp;
      found.push_back(c->collider);
    }
    return 0;
  }
};

}  // namespace

// Cuts the ray just past the farthest corner of the broadphase bounds, beyond which there is
// nothing to hit. This makes an infinite distance finite. From the centre of bounds reaching 10
// each way, the corner is about 17.3 away, so the length is at most about 18.3. The three low bits
// of i choose the corner.
float PhysicsWorld::Impl::RayLength(const Vec3& origin, float maxDistance) const {
  btVector3 lo, hi;
  broadphase.getBroadphaseAabb(lo, hi);
  float reach = 0.0f;
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
    reach = std::max(reach, glm::length(corner - origin));
  }
  return std::min(maxDistance, reach + 1.0f);
}

// `fraction` goes in as the limit and comes out as the nearest hit; it is left alone when the
// result is false. All hits are collected because the nearest may be the body itself or a trigger,
// which are skipped only afterwards. It does not sync transforms, so the caller must run it on an
// up-to-date world.
bool PhysicsWorld::Impl::FirstSolidHit(const btVector3& from, const btVector3& to, const BodyRec* self,
                                       btScalar& fraction) {
  AllHitsCallback cb;
  FastRay ray(from, to, cb);
  broadphase.rayTest(from, to, ray);
  bool found = false;
  for (const RayHitRec& h : cb.hits) {
    if (h.collider->body == self || h.collider->collider->isTrigger() || h.fraction >= fraction) continue;
    fraction = h.fraction;
    found = true;
  }
  return found;
}

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layers) {
  std::vector<RaycastHit> out;
  const float len = glm::length(direction);
  // Written as negated comparisons so that NaN is refused too. An infinite distance passes, since
  // RayLength bounds it.
  if (!(len > 1e-8f) || !(maxDistance >= 0.0f) || !std::isfinite(len) || layers == 0) return out;
  // Must come before RayLength and the ray test, both of which read the broadphase.
  impl_->SyncForQuery(layers);
  const Vec3 dir = direction / len;
  const float length = impl_->RayLength(origin, maxDistance);
  if (length <= 0.0f) return out;
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * length);
  AllHitsCallback cb;
  cb.layers = layers;
  FastRay ray(from, to, cb);
  impl_->broadphase.rayTest(from, to, ray);
  std::sort(cb.hits.begin(), cb.hits.end(), [](const RayHitRec& x, const RayHitRec& y) {
    return x.fraction != y.fraction ? x.fraction < y.fraction : x.collider->id < y.collider->id;
  });
  // A new stamp makes old marks stale without clearing them. The hits must be sorted by now, so
  // that the first one seen for a collider is its nearest.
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

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           const std::string& tag, uint32_t layers) {
  const float len = glm::length(direction);
  if (!(len > 1e-8f) || !std::isfinite(len) || !(maxDistance > 0.0f) || !std::isfinite(maxDistance) || layers == 0)
    return false;
  impl_->SyncForQuery(layers);
  const Vec3 dir = direction / len;
  const float length = impl_->RayLength(origin, maxDistance);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * length);
  AllHitsCallback cb;
  cb.nearestOnly = true;
  cb.layers = layers;
  // The callback borrows the caller's string for the length of this call; an empty tag leaves the
  // pointer null and turns the filter off.
  if (!tag.empty()) cb.tag = &tag;
  FastRay ray(from, to, cb);
  impl_->broadphase.rayTest(from, to, ray);
  // On failure the caller's `hit` keeps its former contents.
  if (cb.hits.empty()) return false;
  const RayHitRec& h = cb.hits.front();
  hit = RaycastHit{};
  hit.collider = h.collider->collider;
  hit.rigidbody = h.collider->body ? h.collider->body->rb : nullptr;
  hit.distance = h.fraction * length;
  hit.point = origin + dir * hit.distance;
  hit.normal = glm::normalize(ToVec(h.normal));
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, uint32_t layers) {
  if (!(radius >= 0.0f) || !std::isfinite(radius) || layers == 0) return {};
  impl_->SyncForQuery(layers);
  // A radius of 0 is allowed and becomes a tiny sphere, so a query at a point still has a shape to
  // test.
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  OverlapCallback cb(&probe, ++impl_->queryStamp, layers);
  impl_->world.contactTest(&probe, cb);
  // The list is a member of the callback, which a plain return would copy.
  return std::move(cb.found);
}

std::vector<RaycastHit> Physics::RaycastAll(Scene& scene, const Vec3& origin, const Vec3& direction,
                                            float maxDistance, uint32_t layers) {
  return scene.GetService<PhysicsWorld>().RaycastAll(origin, direction, maxDistance, layers);
}

bool Physics::Raycast(Scene& scene, const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      const std::string& tag, uint32_t layers) {
  return scene.GetService<PhysicsWorld>().Raycast(origin, direction, maxDistance, hit, tag, layers);
}

std::vector<Collider*> Physics::OverlapSphere(Scene& scene, const Vec3& centre, float radius, uint32_t layers) {
  return scene.GetService<PhysicsWorld>().OverlapSphere(centre, radius, layers);
}

}  // namespace eng
