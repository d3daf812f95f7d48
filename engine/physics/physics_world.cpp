#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"

namespace eng {

using namespace physics_detail;

namespace {

template <class List, class Rec>
void SwapRemove(List& list, Rec& rec) {
  const size_t i = rec.index;
  if (i + 1 != list.size()) {
    std::swap(list[i], list.back());
    list[i]->index = i;
  }
  list.pop_back();
}

template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

// Rounding in long chains of rotations must not count as a change of scale.
bool SameScale(const Vec3& a, const Vec3& b) {
  return glm::all(glm::lessThanEqual(glm::abs(a - b), 1e-4f * glm::max(glm::abs(b), Vec3(1.0f))));
}

// The middle of a body's solids, each weighed by the volume of its bounds, in the body's frame.
btVector3 CentreOfSolids(const std::vector<ColliderRec*>& solids) {
  btVector3 sum(0, 0, 0);
  btScalar weight = 0;
  for (const ColliderRec* c : solids) {
    if (!c->shape) continue;
    btVector3 low, high;
    c->shape->getAabb(c->offset, low, high);
    const btVector3 size = high - low;
    const btScalar volume = std::max(size.x() * size.y() * size.z(), btScalar(1e-9));
    sum += (low + high) * btScalar(0.5) * volume;
    weight += volume;
  }
  const btVector3 centre = weight > 0 ? sum / weight : btVector3(0, 0, 0);
  return std::isfinite(centre.length2()) ? centre : btVector3(0, 0, 0);
}

}  // namespace

void StepWorld::integrateTransforms(btScalar timeStep) {
  btDiscreteDynamicsWorld::integrateTransforms(timeStep);
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (!body->isStaticOrKinematicObject() && body->isActive()) updateSingleAabb(body);
  }
}

void StepWorld::saveKinematicState(btScalar timeStep) {
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
    if (!body || !body->isKinematicObject()) continue;
    auto& rec = *static_cast<BodyRec*>(body->getUserPointer());
    rec.preStepVelocity = body->getLinearVelocity();
    rec.preStepOrigin = body->getWorldTransform().getOrigin();
    if (body->getActivationState() != ISLAND_SLEEPING) body->saveKinematicState(timeStep);
  }
}

void StepWorld::predictUnconstraintMotion(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (!body->isStaticOrKinematicObject()) body->applyDamping(timeStep);
  }
}

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o), store(o.scene_.transforms()) {
  world.setGravity(ToBt(o.gravity_));
  world.getDispatchInfo().m_useContinuous = false;
  // New broadphase pairs are found once per step, tree against tree, instead of once for every
  // moved proxy (the many kinematic titan pieces move every step).
  broadphase.m_deferedcollide = true;
  // Ragdolls and debris settle as well with five solver iterations as with Bullet's ten, and
  // without the separate pass that pushes overlapping bodies apart.
  world.getSolverInfo().m_numIterations = 5;
  world.getSolverInfo().m_splitImpulse = false;
  // Bodies come to rest and sleep after half a second (Bullet's own default, process-wide, is two):
  // debris lying on the ground stops costing time sooner.
  gDeactivationTime = 0.5f;
}

PhysicsWorld::Impl::~Impl() {
  for (auto& [t, rec] : followed) t->FollowMoves(nullptr, 0);
  for (auto& j : joints) {
    DestroyConstraint(*j);
    j->joint->rec_ = nullptr;
  }
  for (auto& b : bodies) {
    if (b->inWorld) world.removeRigidBody(b->body.get());
    b->rb->rec_ = nullptr;
  }
  for (auto& c : colliders) {
    if (c->inWorld) world.removeCollisionObject(c->object.get());
    c->collider->rec_ = nullptr;
  }
}

// --- registration -------------------------------------------------------------------------------

void PhysicsWorld::Impl::AddBody(Rigidbody& rb) {
  auto rec = bodyRecs.Make();
  rec->rb = &rb;
  rec->transform = &rb.transform();
  rec->slot = rb.transform().slot();
  rec->index = bodies.size();
  // No shape until its first rebuild: a placeholder made and dropped here would leave holes
  // among the bodies' broadphase records.
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, nullptr);
  rec->body = rigidBodies.Make(info);
  rec->body->setUserPointer(rec.get());
  rb.rec_ = rec.get();
  BodyRec& ref = *rec;
  transformRecs[Follow(rb.transform())].body = &ref;
  bodies.push_back(std::move(rec));
  sweptDirty = true;
  MarkBodyDirty(ref, true);
  HierarchyChanged(rb.transform());  // the new body may claim colliders that were static or belonged further up
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody& rb) {
  BodyRec* rec = rb.rec_;
  if (!rec) return;
  if (rec->inWorld) {
    if (!rec->builtKinematic) {
      rb.velocity_ = ToVec(rec->body->getLinearVelocity());
      rb.angularVelocity_ = ToVec(rec->body->getAngularVelocity());
    }
    world.removeRigidBody(rec->body.get());
  }
  const std::vector<JointRec*> linked = rec->joints;
  for (JointRec* j : linked) DestroyConstraint(*j);
  // Its colliders (solids and triggers) find a new body, or become static.
  for (auto& c : colliders)
    if (c->body == rec) {
      c->body = nullptr;
      MarkColliderDirty(*c);
    }
  EraseValue(dirtyBodies, rec);
  EraseValue(writeOrder, rec);
  EraseValue(offsetsToUpdate, rec);
  transformRecs[Follow(rb.transform())].body = nullptr;
  Unfollow(rb.transform());
  rb.rec_ = nullptr;
  SwapRemove(bodies, *rec);
  sweptDirty = true;
  HierarchyChanged(rb.transform());
}

void PhysicsWorld::Impl::AddCollider(Collider& c) {
  auto rec = std::make_unique<ColliderRec>();
  rec->collider = &c;
  rec->transform = &c.transform();
  rec->id = nextColliderId++;
  rec->index = colliders.size();
  c.rec_ = rec.get();
  ColliderRec& ref = *rec;
  const uint32_t tag = Follow(c.transform());
  TransformRec& follower = transformRecs[tag];
  followedColliders[tag].push_back(&ref);
  follower.collidersIdle = false;
  ref.follower = &follower;
  colliders.push_back(std::move(rec));
  MarkColliderDirty(ref);
}

void PhysicsWorld::Impl::RemoveCollider(Collider& c) {
  ColliderRec* rec = c.rec_;
  if (!rec) return;
  if (rec->body) {
    EraseValue(rec->body->solids, rec);
    rec->body->retired.push_back(std::move(rec->shape));
    MarkBodyDirty(*rec->body, true);
  }
  if (rec->inWorld) world.removeCollisionObject(rec->object.get());
  EraseValue(dirtyColliders, rec);
  EraseValue(followedColliders[Follow(c.transform())], rec);
  Unfollow(c.transform());
  c.rec_ = nullptr;
  SwapRemove(colliders, *rec);
}

void PhysicsWorld::Impl::AddJoint(Joint& j) {
  auto rec = std::make_unique<JointRec>();
  rec->joint = &j;
  rec->index = joints.size();
  j.rec_ = rec.get();
  joints.push_back(std::move(rec));
  jointsDirty = true;
}

void PhysicsWorld::Impl::RemoveJoint(Joint& j) {
  JointRec* rec = j.rec_;
  if (!rec) return;
  DestroyConstraint(*rec);
  j.rec_ = nullptr;
  SwapRemove(joints, *rec);
}

uint32_t PhysicsWorld::Impl::Follow(Transform& t) {
  const auto [it, added] = followed.try_emplace(&t, 0u);
  if (added) {
    if (freeTransformRecs.empty()) {
      it->second = static_cast<uint32_t>(transformRecs.size());
      transformRecs.emplace_back();
      followedColliders.emplace_back();
    } else {
      it->second = freeTransformRecs.back();
      freeTransformRecs.pop_back();
    }
    transformRecs[it->second].slot = t.slot();
    transformRecs[it->second].object = &t.gameObject();
    t.FollowMoves(&moves, it->second);
  }
  return it->second;
}

void PhysicsWorld::Impl::Unfollow(Transform& t) {
  auto it = followed.find(&t);
  if (it == followed.end()) return;
  TransformRec& rec = transformRecs[it->second];
  if (rec.body || !followedColliders[it->second].empty()) return;
  t.FollowMoves(nullptr, 0);
  rec = TransformRec{};
  freeTransformRecs.push_back(it->second);
  followed.erase(it);
}

void PhysicsWorld::Impl::MarkColliderDirty(ColliderRec& c) {
  c.follower->collidersIdle = false;
  if (c.dirty) return;
  c.dirty = true;
  dirtyColliders.push_back(&c);
}

void PhysicsWorld::Impl::MarkBodyDirty(BodyRec& b, bool reinsert) {
  b.reinsert = b.reinsert || reinsert;
  if (b.dirty) return;
  b.dirty = true;
  dirtyBodies.push_back(&b);
}

void PhysicsWorld::Impl::MarkJointDirty(JointRec& j) {
  DestroyConstraint(j);
  jointsDirty = true;
}

void PhysicsWorld::Impl::HierarchyChanged(Transform& root) {
  attachRoots.emplace_back(&root.gameObject());
  writeOrderDirty = true;
}

void PhysicsWorld::Impl::FindBodiesUnder(const Transform& t) {
  if (auto it = followed.find(const_cast<Transform*>(&t)); it != followed.end())
    for (ColliderRec* c : followedColliders[it->second])
      if (FindBody(*c->collider) != c->body) MarkColliderDirty(*c);
  for (const Transform* child : t.children()) FindBodiesUnder(*child);
}

// --- structure ----------------------------------------------------------------------------------

BodyRec* PhysicsWorld::Impl::FindBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>()) return rb->rec_;
  return nullptr;
}

bool PhysicsWorld::Impl::UpToDate() const {
  const bool pending = !attachRoots.empty() || jointsDirty || writeOrderDirty || !dirtyColliders.empty() || !dirtyBodies.empty();
  return !pending && moves.moved.empty();
}

void PhysicsWorld::Impl::SyncForQuery(uint32_t layers) {
  if (UpToDate()) return;
  if (layers != Physics::kAllLayers && attachRoots.empty() && !jointsDirty && !writeOrderDirty &&
      dirtyColliders.empty() && dirtyBodies.empty()) {
    // Only moves: those of objects on other layers can wait for the next step. Layers are read as
    // they are now, so an object that changed layer after it moved is not missed.
    bool concerned = false;
    for (const uint32_t tag : moves.moved)
      if (Physics::LayerMask(transformRecs[tag].object->layer) & layers) {
        concerned = true;
        break;
      }
    if (!concerned) return;
  }
  Flush();
  SyncTransforms();
}

void PhysicsWorld::Impl::Flush() {
  if (!attachRoots.empty()) {
    for (const Ref<GameObject>& root : attachRoots)
      if (root) FindBodiesUnder(root->transform());
    attachRoots.clear();
  }
  if (!dirtyColliders.empty()) {
    for (ColliderRec* c : dirtyColliders) ProcessCollider(*c);
    dirtyColliders.clear();
  }
  if (!dirtyBodies.empty()) {
    for (BodyRec* b : dirtyBodies) RebuildBody(*b);
    dirtyBodies.clear();
  }
  if (jointsDirty) {
    jointsDirty = false;
    for (auto& j : joints) TryBuildJoint(*j);
  }
  if (writeOrderDirty) {
    writeOrderDirty = false;
    std::vector<std::pair<int, BodyRec*>> byDepth;
    byDepth.reserve(bodies.size());
    for (auto& b : bodies)
      if (b->inWorld && !b->builtKinematic) byDepth.emplace_back(Depth(b->rb->transform()), b.get());
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    writeOrder.clear();
    for (const auto& [depth, b] : byDepth) writeOrder.push_back(b);
  }
}

void PhysicsWorld::Impl::ProcessCollider(ColliderRec& c) {
  c.dirty = false;
  c.follower->collidersIdle = false;
  Collider& col = *c.collider;
  BodyRec* target = FindBody(col);
  if (c.body) {
    EraseValue(c.body->solids, &c);
    MarkBodyDirty(*c.body, true);
  }
  if (c.inWorld) {
    world.removeCollisionObject(c.object.get());
    c.inWorld = false;
  }
  const Vec3 scale = WorldScale(col.transform());
  c.scaleVersion = col.transform().scaleVersion();
  if (c.shapeStale || !SameScale(scale, c.builtScale)) {
    if (c.body && c.shape) c.body->retired.push_back(std::move(c.shape));
    c.shape = BuildShape(col, scale, &c);
    c.builtScale = scale;
    c.shapeStale = false;
  }
  c.body = target;
  if (target && !col.isTrigger()) {
    c.object.reset();
    target->solids.push_back(&c);
    MarkBodyDirty(*target, true);
    return;
  }
  if (!c.object) c.object = std::make_unique<btCollisionObject>();
  btCollisionObject& obj = *c.object;
  obj.setCollisionShape(c.shape.get());
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (col.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  obj.setCollisionFlags(flags);
  obj.setWorldTransform(ColliderPose(col));
  obj.setInterpolationWorldTransform(obj.getWorldTransform());
  const int group = !col.isTrigger() ? kStatic : (target ? kTriggerBody : kTriggerStatic);
  world.addCollisionObject(&obj, group, MaskOf(group));
  // Static shapes rest like Bullet's own static bodies: their bounds are refreshed only when they
  // move. Triggers stay awake so they notice bodies that come to rest inside them.
  if (!col.isTrigger()) obj.forceActivationState(ISLAND_SLEEPING);
  c.inWorld = true;
  c.version = col.transform().version();
  c.ancestry = AncestryKey(col.transform());
}

void PhysicsWorld::Impl::RebuildBody(BodyRec& b) {
  b.dirty = false;
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  if (!b.reinsert && b.inWorld) {
    ApplyBodyProperties(b);
    return;
  }
  // Only dynamic bodies are written back: one that becomes or stops being one changes the order.
  if (!b.inWorld || b.builtKinematic != rb.isKinematic_) writeOrderDirty = true;
  b.reinsert = false;
  btVector3 linear = ToBt(rb.velocity_);
  btVector3 angular = ToBt(rb.angularVelocity_);
  if (b.inWorld) {
    linear = body.getLinearVelocity();
    angular = body.getAngularVelocity();
    world.removeRigidBody(&body);
    b.inWorld = false;
  }
  const bool startAtRest = !b.firstInsert && b.builtKinematic && !rb.isKinematic_;
  if (rb.isKinematic_ || startAtRest) linear = angular = btVector3(0, 0, 0);

  const Transform& t = rb.transform();
  const btTransform inverse = PoseOf(t).inverse();
  std::sort(b.solids.begin(), b.solids.end(), [](const ColliderRec* x, const ColliderRec* y) { return x->id < y->id; });
  b.hasOtherObjectSolids = false;
  for (ColliderRec* c : b.solids) {
    c->onOtherObject = c->transform != &t;
    c->follower->collidersIdle = false;
    b.hasOtherObjectSolids = b.hasOtherObjectSolids || c->onOtherObject;
    c->offset = inverse * ColliderPose(*c->collider);
    c->version = c->transform->version();
  }
  b.centreOfMass = CentreOfSolids(b.solids);
  for (ColliderRec* c : b.solids) c->offset.setOrigin(c->offset.getOrigin() - b.centreOfMass);
  const btTransform pose = BodyPose(b);
  // One solid centred on the body needs no compound around it.
  const bool direct = b.solids.size() == 1 && !b.solids[0]->onOtherObject &&
                      b.solids[0]->offset.getOrigin().length2() < 1e-12f &&
                      std::abs(b.solids[0]->offset.getRotation().w()) > 1.0f - 1e-6f;
  if (b.compound) b.retired.push_back(std::move(b.compound));
  if (direct) {
    body.setCollisionShape(b.solids[0]->shape.get());
  } else {
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    for (ColliderRec* c : b.solids) b.compound->addChildShape(c->offset, c->shape.get());
    body.setCollisionShape(b.compound.get());
  }
  b.builtScale = WorldScale(t);
  b.scaleVersion = t.scaleVersion();
  b.builtKinematic = rb.isKinematic_;
  ApplyBodyProperties(b);
  body.setCenterOfMassTransform(pose);
  body.setInterpolationWorldTransform(pose);
  body.setLinearVelocity(linear);
  body.setAngularVelocity(angular);
  body.setInterpolationLinearVelocity(linear);
  body.setInterpolationAngularVelocity(angular);
  body.clearForces();
  const int group = rb.isKinematic_ ? kKinematic : kDynamic;
  world.addRigidBody(&body, group, MaskOf(group));
  if (!rb.useGravity_) body.setGravity(btVector3(0, 0, 0));
  b.inWorld = true;
  b.firstInsert = false;
  b.version = t.version();
  b.retired.clear();
  if (!b.joints.empty() || !joints.empty()) jointsDirty = true;
}

void PhysicsWorld::Impl::ApplyBodyProperties(BodyRec& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (rb.isKinematic_) {
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setCollisionFlags(flags);
    btVector3 inertia(0, 0, 0);
    if (b.solids.empty())
      inertia.setValue(0.4f * rb.mass_, 0.4f * rb.mass_, 0.4f * rb.mass_);
    else
      body.getCollisionShape()->calculateLocalInertia(rb.mass_, inertia);
    body.setMassProps(rb.mass_, inertia);
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
    // How far ahead of its centre a continuous body meets what it runs into: a ball's radius, half
    // the bounding radius of other shapes.
    sweptDirty = true;
    b.sweepRadius = 0;
    if (rb.continuous_ && !b.solids.empty()) {
      const btCollisionShape& shape = *body.getCollisionShape();
      btVector3 centre;
      shape.getBoundingSphere(centre, b.sweepRadius);
      if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        b.sweepRadius = static_cast<const btSphereShape&>(shape).getRadius();
      else
        b.sweepRadius *= 0.5f;
    }
  }
  body.updateInertiaTensor();
  const float step = Time::fixedDeltaTime > 0.0f ? Time::fixedDeltaTime : 0.02f;
  body.setDamping(DampingFromDrag(rb.drag_, step), DampingFromDrag(rb.angularDrag_, step));
  // No gyroscopic term: small pieces and shots spin plainly, and the step is cheaper without it.
  int bodyFlags = body.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  if (rb.useGravity_) {
    body.setFlags(bodyFlags & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(world.getGravity());
  } else {
    body.setFlags(bodyFlags | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
}

// --- per step -----------------------------------------------------------------------------------

void PhysicsWorld::Impl::SyncTransforms() {
  // Only what moved since the last sync; bodies physics itself wrote back are passed over by
  // their version.
  for (const uint32_t tag : moves.moved) {
    TransformRec& rec = transformRecs[tag];
    store.TakeMoved(rec.slot);
    if (rec.body) SyncBody(*rec.body, store[rec.slot]);
    if (rec.collidersIdle) continue;
    bool idle = true;
    for (ColliderRec* c : followedColliders[tag]) {
      SyncCollider(*c);
      idle = idle && Idle(*c);
    }
    rec.collidersIdle = idle;
  }
  moves.moved.clear();
  for (BodyRec* b : offsetsToUpdate) {
    b->offsetsMoved = false;
    if (b->inWorld && b->builtKinematic) UpdateChildOffsets(*b);
  }
  offsetsToUpdate.clear();
  if (!dirtyColliders.empty() || !dirtyBodies.empty()) Flush();
}

void PhysicsWorld::Impl::SyncBody(BodyRec& b, const TransformSlot& placed) {
  if (!b.inWorld) return;
  if (placed.version == b.version) return;
  if (placed.scaleVersion != b.scaleVersion) {
    if (!SameScale(WorldScale(placed), b.builtScale)) {
      for (ColliderRec* c : b.solids) c->shapeStale = true;
      for (ColliderRec* c : b.solids) MarkColliderDirty(*c);
      return;
    }
    b.scaleVersion = placed.scaleVersion;
  }
  const btTransform pose = BodyPose(b, placed);
  if (b.builtKinematic) {
    b.body->setWorldTransform(pose);
  } else {
    // Moved by game code: a dynamic body is placed where its transform now is.
    b.body->setCenterOfMassTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.body->activate(true);
  }
  world.updateSingleAabb(b.body.get());
  b.version = placed.version;
}

void PhysicsWorld::Impl::SyncCollider(ColliderRec& c) {
  if (!c.inWorld) {
    // A solid on a child object of its body: carried out from under the body along with an
    // ancestor, it finds its new place; still under a kinematic body, it may have been animated.
    if (!c.body || !c.onOtherObject || c.dirty) return;
    if (!c.transform->IsChildOf(*c.body->transform)) {
      MarkColliderDirty(c);
    } else if (!c.body->offsetsMoved) {
      c.body->offsetsMoved = true;
      offsetsToUpdate.push_back(c.body);
    }
    return;
  }
  const Transform& t = *c.transform;
  if (t.version() == c.version) return;
  // A moved static collider may have been carried under a body along with an ancestor.
  if (!c.body) {
    const uintptr_t ancestry = AncestryKey(t);
    if (ancestry != c.ancestry) {
      c.ancestry = ancestry;
      if (FindBody(*c.collider)) {
        MarkColliderDirty(c);
        return;
      }
    }
  }
  if (t.scaleVersion() != c.scaleVersion) {
    if (!SameScale(WorldScale(t), c.builtScale)) {
      c.shapeStale = true;
      MarkColliderDirty(c);
      return;
    }
    c.scaleVersion = t.scaleVersion();
  }
  c.object->setWorldTransform(ColliderPose(*c.collider));
  world.updateSingleAabb(c.object.get());
  c.version = t.version();
}

// Colliders on child objects of a kinematic body may be animated relative to it.
void PhysicsWorld::Impl::UpdateChildOffsets(BodyRec& b) {
  if (!b.compound || b.body->getCollisionShape() != b.compound.get()) return;
  btTransform inverse;
  bool haveInverse = false;
  bool changed = false;
  for (size_t i = 0; i < b.solids.size(); ++i) {
    ColliderRec& c = *b.solids[i];
    if (!c.onOtherObject || c.dirty) continue;
    const unsigned v = c.transform->version();
    if (v == c.version) continue;
    c.version = v;
    if (!haveInverse) {
      inverse = BodyPose(b).inverse();
      haveInverse = true;
    }
    const btTransform offset = inverse * ColliderPose(*c.collider);
    if (offset.getOrigin().distance2(c.offset.getOrigin()) < 1e-10f &&
        std::abs(std::abs(offset.getRotation().dot(c.offset.getRotation())) - 1.0f) < 1e-7f)
      continue;
    c.offset = offset;
    b.compound->updateChildTransform(static_cast<int>(i), offset, false);
    changed = true;
  }
  if (changed) {
    b.compound->recalculateLocalAabb();
    world.updateSingleAabb(b.body.get());
  }
}

void PhysicsWorld::Impl::WriteBack() {
  for (BodyRec* b : writeOrder) {
    if (!b->inWorld || b->builtKinematic || !b->body->isActive()) continue;
    const btTransform& pose = b->body->getWorldTransform();
    b->transform->SetPositionAndRotation(ToVec(pose.getOrigin() - pose.getBasis() * b->centreOfMass),
                                              ToQuat(pose.getRotation()));
  }
  // Versions only after every write: moving a parent body bumps its children.
  for (BodyRec* b : writeOrder)
    if (b->inWorld && !b->builtKinematic && b->body->isActive()) b->version = b->transform->version();
}

void PhysicsWorld::Impl::SweepContinuous() {
  if (sweptDirty) {
    sweptDirty = false;
    swept.clear();
    for (auto& b : bodies)
      if (b->sweepRadius > 0) swept.push_back(b.get());
  }
  for (BodyRec* bp : swept) {
    BodyRec& b = *bp;
    if (b.sweepRadius <= 0 || !b.inWorld || b.builtKinematic || !b.body->isActive()) continue;
    btTransform pose = b.body->getWorldTransform();
    const btVector3 travel = pose.getOrigin() - b.preStepOrigin;
    const btScalar length = travel.length();
    // Within half its size of where it started, the step's own contacts have seen everything.
    if (length <= b.sweepRadius * 0.5f) continue;
    const btVector3 dir = travel / length;
    // The centre's path, on past the end by the radius: what the front of the body swept.
    btScalar fraction = 1;
    if (!FirstSolidHit(b.preStepOrigin, pose.getOrigin() + dir * b.sweepRadius, &b, fraction)) continue;
    const btScalar reach = fraction * (length + b.sweepRadius);
    if (reach >= length) continue;  // it ends the step touching what it met
    // Placed a little into it, so the next step's contacts stop it there.
    pose.setOrigin(b.preStepOrigin + dir * std::max(reach - 0.9f * b.sweepRadius, btScalar(0)));
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    world.updateSingleAabb(b.body.get());
  }
}

void PhysicsWorld::Impl::StepOnce(float step) {
  // A query may just have brought everything up to date; then there is nothing to sync.
  if (!UpToDate()) {
    Flush();
    SyncTransforms();
  }
  // Kinematic bodies keep theirs in Bullet's own pass over them.
  for (BodyRec* b : writeOrder) {
    b->preStepVelocity = b->body->getLinearVelocity();
    b->preStepOrigin = b->body->getWorldTransform().getOrigin();
  }
  world.stepSimulation(step, 0, step);
  SweepContinuous();
  WriteBack();
  std::vector<PairEvent> events;
  CollectContacts(events);
  Deliver(events);
}

// --- service ------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(const Vec3& g) {
  gravity_ = g;
  impl_->world.setGravity(ToBt(g));
  for (auto& b : impl_->bodies)
    if (b->inWorld && b->rb->useGravity_) {
      b->body->setGravity(ToBt(g));
      b->body->activate(true);
    }
}

void PhysicsWorld::Run(Phase phase, float deltaTime) {
  if (phase != Phase::Physics) return;
  const double step = Time::fixedDeltaTime > 0.0f ? Time::fixedDeltaTime : 0.02;
  if (deltaTime > 0.0f) accumulator_ += deltaTime;
  int steps = 0;
  while (accumulator_ >= step - 1e-9 && steps < kMaxStepsPerFrame) {
    Step();
    accumulator_ -= step;
    ++steps;
  }
  // Too far behind (a long stall): give up the backlog rather than spiral.
  if (accumulator_ >= step) accumulator_ = std::fmod(accumulator_, step);
}

void PhysicsWorld::Step() {
  impl_->StepOnce(Time::fixedDeltaTime > 0.0f ? Time::fixedDeltaTime : 0.02f);
}

int PhysicsWorld::bodyCount() const {
  impl_->Flush();
  int n = 0;
  for (auto& b : impl_->bodies) n += b->inWorld ? 1 : 0;
  return n;
}

int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }

}  // namespace eng
