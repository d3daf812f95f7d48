// Contact begin and trigger entry: after each step the touching collider pairs are compared with
// those of the step before; each new pair is reported once to both sides.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/rigidbody.h"

namespace eng {

using namespace physics_detail;

namespace {

// A new pair counts as touching from this separation on. Bullet keeps contact points a little
// beyond it, so a resting body that jitters does not begin touching again.
constexpr float kTouchDistance = 0.005f;

// Callers pass the lower id first, so a pair has one key whichever order Bullet reports it in: ids
// 3 and 7 give 0x0000000300000007. The cast must come before the shift, since shifting a 32-bit
// value by 32 is undefined.
uint64_t PairKey(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

// Uses the velocity saved before the step, because the solver has already changed the body's
// current one by the time contacts are collected. Static colliders count as still.
Vec3 VelocityOf(const ColliderRec& c) {
  return c.body && c.body->inWorld ? ToVec(c.body->preStepVelocity) : Vec3(0.0f);
}

// Calls `hook` on every component of `self`'s object and of its body's object, while both
// colliders are alive.
template <class Hook>
void SendToSide(Collider& self, const Ref<Collider>& other, Hook hook) {
  Ref<Collider> selfRef(self);
  GameObject* targets[2] = {&self.gameObject(), nullptr};
  // The second target stays null when the body is on the collider's own object, so its components
  // are not called twice.
  if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != targets[0]) targets[1] = &rb->gameObject();
  std::vector<Ref<Component>> receivers;
  for (GameObject* target : targets) {
    if (!target) continue;
    receivers.clear();
    // Hooks may add or remove components, so the loop runs over a snapshot of weak references
    // instead of the live list.
    for (const auto& c : target->components()) receivers.emplace_back(c.get());
    for (const Ref<Component>& r : receivers) {
      // A lost collider ends delivery to this side altogether, while a dead or inactive target
      // only ends its own loop and the next target still gets its turn.
      if (!selfRef || !other) return;
      if (!target->IsAlive() || !target->activeInHierarchy()) break;
      if (Component* c = r.Get()) hook(*c);
    }
  }
}

}  // namespace

void PhysicsWorld::Impl::CollectContacts(std::vector<PairEvent>& out) {
  points.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    const int n = manifold->getNumContacts();
    if (n == 0) continue;
    const btCollisionShape* shape0 = manifold->getBody0()->getCollisionShape();
    const btCollisionShape* shape1 = manifold->getBody1()->getCollisionShape();
    for (int i = 0; i < n; ++i) {
      const btManifoldPoint& p = manifold->getContactPoint(i);
      // One manifold covers two Bullet objects, and a compound body can hold several colliders, so
      // each point is resolved to its own pair by child index.
      ColliderRec* c0 = ResolveCollider(shape0, p.m_index0);
      ColliderRec* c1 = ResolveCollider(shape1, p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      if (c0->body && c0->body == c1->body) continue;  // a body's trigger around its own shape
      const bool zeroFirst = c0->id < c1->id;
      ColliderRec* a = zeroFirst ? c0 : c1;
      ColliderRec* b = zeroFirst ? c1 : c0;
      points.push_back({PairKey(a->id, b->id), a, b, &p, zeroFirst});
    }
  }
  // Brings the points of each pair together, even from different manifolds, and lets the keys
  // reach touchingNext in ascending order, which the binary search needs after the next step.
  std::stable_sort(points.begin(), points.end(), [](const PointRef& x, const PointRef& y) { return x.key < y.key; });

  touchingNext.clear();
  for (size_t first = 0; first < points.size();) {
    size_t last = first;
    float nearest = points[first].point->getDistance();
    while (last + 1 < points.size() && points[last + 1].key == points[first].key) {
      ++last;
      nearest = std::min(nearest, points[last].point->getDistance());
    }
    const uint64_t key = points[first].key;
    const bool was = std::binary_search(touching.begin(), touching.end(), key);
    // The threshold applies to new pairs only. A first approach at 0.008 is not recorded and may
    // still begin later; a pair that began at 0.003 and drifts to 0.008 stays touching while
    // Bullet keeps a point for it.
    const bool begins = !was && nearest <= kTouchDistance;
    if (was || begins) touchingNext.push_back(key);
    if (begins) {
      ColliderRec& a = *points[first].a;
      ColliderRec& b = *points[first].b;
      PairEvent ev;
      ev.a = Ref<Collider>(a.collider);
      ev.b = Ref<Collider>(b.collider);
      // One trigger is enough to make the whole pair a trigger entry, which carries no contact
      // points or velocity.
      ev.trigger = a.collider->isTrigger() || b.collider->isTrigger();
      if (!ev.trigger) {
        for (size_t k = first; k <= last; ++k) {
          const btManifoldPoint& p = *points[k].point;
          ContactPoint cp;
          cp.point = ToVec((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
          // Bullet's normal points from body 1 towards body 0.
          cp.normal = ToVec(points[k].aIsBody0 ? p.m_normalWorldOnB : -p.m_normalWorldOnB);
          cp.separation = p.getDistance();
          cp.thisCollider = a.collider;
          cp.otherCollider = b.collider;
          ev.contacts.push_back(cp);
        }
        ev.relativeVelocity = VelocityOf(a) - VelocityOf(b);
      }
      out.push_back(std::move(ev));
    }
    first = last + 1;
  }
  // This step's pairs become the baseline for the next. A pair without points has dropped out, so
  // it can begin again.
  touching.swap(touchingNext);
}

void PhysicsWorld::Impl::Deliver(std::vector<PairEvent>& events) {
  for (PairEvent& ev : events) {
    // Callbacks of earlier events may have destroyed either collider, so the references are
    // resolved afresh for each event.
    Collider* a = ev.a.Get();
    Collider* b = ev.b.Get();
    if (!a || !b) continue;
    if (ev.trigger) {
      SendToSide(*a, ev.b, [&](Component& c) { c.OnTriggerEnter(*ev.b); });
      if (ev.a && ev.b) SendToSide(*b, ev.a, [&](Component& c) { c.OnTriggerEnter(*ev.a); });
      continue;
    }
    Collision seenByA;
    seenByA.collider = b;
    seenByA.rigidbody = b->attachedRigidbody();
    seenByA.gameObject = &b->gameObject();
    seenByA.contacts = ev.contacts;
    seenByA.relativeVelocity = ev.relativeVelocity;
    Collision seenByB;
    seenByB.collider = a;
    seenByB.rigidbody = a->attachedRigidbody();
    seenByB.gameObject = &a->gameObject();
    // Side B takes over the contact list after A has its copy. Its normals, collider pointers and
    // velocity are then reversed: a normal of (0, 1, 0) for A is (0, -1, 0) for B.
    seenByB.contacts = std::move(ev.contacts);
    for (ContactPoint& cp : seenByB.contacts) {
      cp.normal = -cp.normal;
      std::swap(cp.thisCollider, cp.otherCollider);
    }
    seenByB.relativeVelocity = -ev.relativeVelocity;
    // A body can be destroyed by a callback while its collider lives on. These references let the
    // hooks below clear the raw pointer before the next component sees it.
    const Ref<Rigidbody> bodyA(seenByB.rigidbody);
    const Ref<Rigidbody> bodyB(seenByA.rigidbody);
    SendToSide(*a, ev.b, [&](Component& c) {
      if (seenByA.rigidbody && !bodyB) seenByA.rigidbody = nullptr;
      c.OnCollisionEnter(seenByA);
    });
    if (!ev.a || !ev.b) continue;
    SendToSide(*b, ev.a, [&](Component& c) {
      if (seenByB.rigidbody && !bodyA) seenByB.rigidbody = nullptr;
      c.OnCollisionEnter(seenByB);
    });
  }
}

}  // namespace eng
