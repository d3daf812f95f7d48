/*
 * Keeps a body's settings and velocities and passes them to a Bullet body held in a record of the
 * physics world. OnEnable adds that body and OnDisable removes it; rec_ is set while the record
 * exists. The setters store their value and mark the record dirty, and LiveRec flushes those
 * queued changes. Velocity, force and sleep calls fetch the body through LiveRec, so they act on
 * one that already has the latest settings.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/internal/world_impl.h"

namespace eng {

using namespace physics_detail;

// Flushing can change the record, so rec_ is tested again afterwards. Callers get null while the
// body is not in the world.
BodyRec* Rigidbody::LiveRec() const {
  if (!rec_) return nullptr;
  world_->impl_->Flush();
  return rec_ && rec_->inWorld ? rec_ : nullptr;
}

namespace {
btRigidBody* BodyOf(BodyRec* rec) { return rec ? rec->body.get() : nullptr; }
}  // namespace

Rigidbody::~Rigidbody() {
  if (rec_) world_->impl_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
  // Looked up before the body is added, so the `if (rec_)` tests elsewhere need no separate check
  // of world_.
  world_ = &scene().GetService<PhysicsWorld>();
  if (!rec_) world_->impl_->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (rec_) world_->impl_->RemoveBody(*this);
}

void Rigidbody::OnDestroy() { OnDisable(); }

void Rigidbody::OnTransformParentChanged() {
  if (rec_) world_->impl_->HierarchyChanged(transform());
}

void Rigidbody::SetMass(float mass) {
  // The negated comparison also refuses NaN, which a plain `mass <= 0` would let through; isfinite
  // refuses infinity.
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    LogWarning("Rigidbody on '" + gameObject().name() + "': mass must be a positive number, got " +
               std::to_string(mass) + "; keeping " + std::to_string(mass_));
    return;
  }
  mass_ = mass;
  if (rec_) world_->impl_->MarkBodyDirty(*rec_, false);
}

void Rigidbody::SetUseGravity(bool value) {
  if (value == useGravity_) return;
  useGravity_ = value;
  if (rec_) world_->impl_->MarkBodyDirty(*rec_, false);
}

void Rigidbody::SetKinematic(bool value) {
  if (value == isKinematic_) return;
  isKinematic_ = value;
  if (rec_) world_->impl_->MarkBodyDirty(*rec_, true);
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  if (rec_) world_->impl_->MarkBodyDirty(*rec_, false);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  if (rec_) world_->impl_->MarkBodyDirty(*rec_, false);
}

void Rigidbody::SetContinuous(bool value) {
  if (value == continuous_) return;
  continuous_ = value;
  if (rec_) world_->impl_->MarkBodyDirty(*rec_, false);
}

Vec3 Rigidbody::velocity() const {
  if (const btRigidBody* b = BodyOf(LiveRec())) return ToVec(b->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(const Vec3& v) {
  // Stored even when no body takes it, so velocity() can return it while the body is out of the
  // world.
  velocity_ = v;
  if (btRigidBody* b = BodyOf(LiveRec()); b && !isKinematic_) {
    b->setLinearVelocity(ToBt(v));
    // Bullet does not move a sleeping body, so it has to be woken for the new velocity to show.
    b->activate(true);
  }
}

Vec3 Rigidbody::angularVelocity() const {
  if (const btRigidBody* b = BodyOf(LiveRec())) return ToVec(b->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  angularVelocity_ = w;
  if (btRigidBody* b = BodyOf(LiveRec()); b && !isKinematic_) {
    b->setAngularVelocity(ToBt(w));
    b->activate(true);
  }
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  btRigidBody* b = BodyOf(LiveRec());
  if (!b || isKinematic_) return;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(f); break;
    // Multiplying by the mass cancels Bullet's division by it: an acceleration of 3 on mass 2
    // applies force 6, which again gives 3.
    case ForceMode::Acceleration: b->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: b->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + f); break;
  }
  b->activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  btRigidBody* b = BodyOf(LiveRec());
  if (!b || isKinematic_) return;
  const btVector3 t = ToBt(torque);
  // Bullet keeps the inverse world inertia; inverting it back lets Acceleration mode cancel the
  // inertia as AddForce cancels the mass.
  const btMatrix3x3 inertia = b->getInvInertiaTensorWorld().inverse();
  switch (mode) {
    case ForceMode::Force: b->applyTorque(t); break;
    case ForceMode::Acceleration: b->applyTorque(inertia * t); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t); break;
  }
  b->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vec3& centre, float radius, ForceMode mode) {
  btRigidBody* b = BodyOf(LiveRec());
  if (!b || isKinematic_ || !(radius > 0.0f)) return;
  const Vec3 away = transform().position() - centre;
  const float distance = glm::length(away);
  if (distance >= radius) return;
  // At the centre itself there is no direction to normalise, so the push goes up instead of
  // dividing by zero.
  const Vec3 dir = distance > 1e-6f ? away / distance : kUp;
  // With force 100 and radius 5, a body at distance 2 gets 100 * (1 - 0.4) = 60.
  AddForce(dir * (force * (1.0f - distance / radius)), mode);
}

bool Rigidbody::IsSleeping() const {
  const btRigidBody* b = BodyOf(LiveRec());
  return b && !isKinematic_ && !b->isActive();
}

void Rigidbody::WakeUp() {
  if (btRigidBody* b = BodyOf(LiveRec())) b->activate(true);
}

}  // namespace eng
