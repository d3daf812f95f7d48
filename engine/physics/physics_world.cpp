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

template <class Rec>
void SwapRemove(std::vector<std::unique_ptr<Rec>>& list, Rec& rec) {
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

}  // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o) {
  world.setGravity(ToBt(o.gravity_));
  // Static colliders get their bounds refreshed when they move; no need to redo all every step.
  world.setForceUpdateAllAabbs(false);
  // Bodies come to rest and sleep after half a second (Bullet's own default, process-wide, is two):
  // debris lying on the ground stops costing time sooner.
  gDeactivationTime = 0.5f;
}

PhysicsWorld::Impl::~Impl() {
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
  auto rec = std::make_unique<BodyRec>();
  rec->rb = &rb;
  rec->index = bodies.size();
  rec->compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, rec->compound.get());
  rec->body = std::make_unique<btRigidBody>(info);
  rb.rec_ = rec.get();
  BodyRec& ref = *rec;
  bodies.push_back(std::move(rec));
  MarkBodyDirty(ref, true);
  HierarchyChanged();  // the new body may claim colliders that were static or belonged further up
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
  rb.rec_ = nullptr;
  SwapRemove(bodies, *rec);
  HierarchyChanged();
}

void PhysicsWorld::Impl::AddCollider(Collider& c) {
  auto rec = std::make_unique<ColliderRec>();
  rec->collider = &c;
  rec->id = nextColliderId++;
  rec->index = colliders.size();
  c.rec_ = rec.get();
  ColliderRec& ref = *rec;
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

void PhysicsWorld::Impl::MarkColliderDirty(ColliderRec& c) {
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

void PhysicsWorld::Impl::HierarchyChanged() {
  attachDirty = true;
  writeOrderDirty = true;
}

// --- structure ----------------------------------------------------------------------------------

BodyRec* PhysicsWorld::Impl::FindBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>()) return rb->rec_;
  return nullptr;
}

bool PhysicsWorld::Impl::UpToDate() const {
  const bool pending = attachDirty || jointsDirty || writeOrderDirty || !dirtyColliders.empty() || !dirtyBodies.empty();
  return !pending && Transform::changes() == syncedChanges;
}

void PhysicsWorld::Impl::SyncForQuery() {
  if (UpToDate()) return;
  Flush();
  SyncTransforms(false);
  syncedChanges = Transform::changes();
}

void PhysicsWorld::Impl::Flush() {
  if (attachDirty) {
    attachDirty = false;
    for (auto& c : colliders)
      if (FindBody(*c->collider) != c->body) MarkColliderDirty(*c);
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
    writeOrder.clear();
    for (auto& b : bodies) writeOrder.push_back(b.get());
    std::stable_sort(writeOrder.begin(), writeOrder.end(), [](const BodyRec* x, const BodyRec* y) {
      return Depth(x->rb->transform()) < Depth(y->rb->transform());
    });
  }
}

void PhysicsWorld::Impl::ProcessCollider(ColliderRec& c) {
  c.dirty = false;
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
  const btTransform pose = PoseOf(t);
  const btTransform inverse = pose.inverse();
  std::sort(b.solids.begin(), b.solids.end(), [](const ColliderRec* x, const ColliderRec* y) { return x->id < y->id; });
  b.hasOtherObjectSolids = false;
  for (ColliderRec* c : b.solids) {
    c->onOtherObject = &c->collider->transform() != &t;
    b.hasOtherObjectSolids = b.hasOtherObjectSolids || c->onOtherObject;
    c->offset = inverse * ColliderPose(*c->collider);
    c->version = c->collider->transform().version();
  }
  const bool direct = b.solids.size() == 1 && !b.solids[0]->onOtherObject &&
                      glm::length(b.solids[0]->collider->center()) < 1e-6f;
  b.retired.push_back(std::move(b.compound));
  if (direct) {
    body.setCollisionShape(b.solids[0]->shape.get());
  } else {
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    for (ColliderRec* c : b.solids) b.compound->addChildShape(c->offset, c->shape.get());
    body.setCollisionShape(b.compound.get());
  }
  b.builtScale = WorldScale(t);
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
    if (rb.continuous_ && !b.solids.empty()) {
      // Swept once a step moves it more than half its size.
      btVector3 centre;
      btScalar radius = 0;
      body.getCollisionShape()->getBoundingSphere(centre, radius);
      body.setCcdMotionThreshold(radius * 0.5f);
      body.setCcdSweptSphereRadius(radius * 0.4f);
    } else {
      body.setCcdMotionThreshold(0.0f);
    }
  }
  body.updateInertiaTensor();
  const float step = Time::fixedDeltaTime > 0.0f ? Time::fixedDeltaTime : 0.02f;
  body.setDamping(DampingFromDrag(rb.drag_, step), DampingFromDrag(rb.angularDrag_, step));
  int bodyFlags = body.getFlags();
  if (rb.useGravity_) {
    body.setFlags(bodyFlags & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(world.getGravity());
  } else {
    body.setFlags(bodyFlags | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
}

// --- per step -----------------------------------------------------------------------------------

void PhysicsWorld::Impl::SyncTransforms(bool beforeStep) {
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    if (!b.inWorld) continue;
    const Transform& t = b.rb->transform();
    if (t.version() != b.version) {
      if (!SameScale(WorldScale(t), b.builtScale)) {
        for (ColliderRec* c : b.solids) c->shapeStale = true;
        for (ColliderRec* c : b.solids) MarkColliderDirty(*c);
        continue;
      }
      const btTransform pose = PoseOf(t);
      if (b.builtKinematic) {
        b.body->setWorldTransform(pose);
      } else {
        // Moved by game code: a dynamic body is placed where its transform now is.
        b.body->setCenterOfMassTransform(pose);
        b.body->setInterpolationWorldTransform(pose);
        b.body->activate(true);
      }
      if (!beforeStep) world.updateSingleAabb(b.body.get());
      b.version = t.version();
    }
    if (b.hasOtherObjectSolids) {
      // A collider carried out from under the body along with an ancestor finds its new place.
      for (ColliderRec* c : b.solids)
        if (c->onOtherObject && !c->collider->transform().IsChildOf(t)) MarkColliderDirty(*c);
      if (b.builtKinematic) UpdateChildOffsets(b);
    }
  }
  for (auto& cp : colliders) {
    ColliderRec& c = *cp;
    if (!c.inWorld) continue;
    const Transform& t = c.collider->transform();
    if (t.version() == c.version) continue;
    // A moved static collider may have been carried under a body along with an ancestor.
    if (!c.body) {
      const uintptr_t ancestry = AncestryKey(t);
      if (ancestry != c.ancestry) {
        c.ancestry = ancestry;
        if (FindBody(*c.collider)) {
          MarkColliderDirty(c);
          continue;
        }
      }
    }
    if (!SameScale(WorldScale(t), c.builtScale)) {
      c.shapeStale = true;
      MarkColliderDirty(c);
      continue;
    }
    c.object->setWorldTransform(ColliderPose(*c.collider));
    if (!beforeStep || !c.object->isActive()) world.updateSingleAabb(c.object.get());
    c.version = t.version();
  }
  if (!dirtyColliders.empty() || !dirtyBodies.empty()) Flush();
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
    const unsigned v = c.collider->transform().version();
    if (v == c.version) continue;
    c.version = v;
    if (!haveInverse) {
      inverse = PoseOf(b.rb->transform()).inverse();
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
    b->rb->transform().SetPositionAndRotation(ToVec(pose.getOrigin()), ToQuat(pose.getRotation()));
  }
  // Versions only after every write: moving a parent body bumps its children.
  for (BodyRec* b : writeOrder)
    if (b->inWorld && !b->builtKinematic && b->body->isActive()) b->version = b->rb->transform().version();
}

void PhysicsWorld::Impl::StepOnce(float step) {
  // A query may just have brought everything up to date; then there is nothing to sync.
  if (!UpToDate()) {
    Flush();
    SyncTransforms(true);
  }
  for (auto& b : bodies) b->preStepVelocity = b->body->getLinearVelocity();
  world.stepSimulation(step, 0, step);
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
