/*
 * Turns colliders into world-space boxes for the surface builder. A whole-scene request walks a
 * flat list and checks each collider's parents for moving bodies. A request under a root descends
 * the hierarchy instead, where a moving object cuts off its whole branch, so only the objects
 * above the root need a separate check.
 */
#include "engine/nav/nav_from_colliders.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace eng {

namespace {

// Half extents take the absolute scale because a negative one could turn the box's faces inside
// out: extents of 1, 1, 1 under scale -2, 1, 3 become 2, 1, 3.
void AddCollider(NavGeometry& geometry, const Collider& c, const std::string& floorTag) {
  const Transform& t = c.transform();
  const auto use = c.gameObject().CompareTag(floorTag) ? NavGeometry::BoxUse::Floor : NavGeometry::BoxUse::Solid;
  const ShapeInfo shape = c.shape();
  if (shape.kind == ShapeInfo::Kind::Box) {
    geometry.AddBox(t.TransformPoint(c.center()), shape.halfExtents * glm::abs(t.lossyScale()), t.rotation(), use);
  } else {
    // Round shapes count by the box around them.
    const Bounds b = c.bounds();
    geometry.AddBox(b.center(), b.size() * 0.5f, IdentityQuat(), use);
  }
}

bool Scenery(const Collider& c) { return c.enabled() && !c.isTrigger(); }

// Bodies and walkers are not scenery, nor is anything they carry.
bool Moves(const GameObject& o) { return o.GetComponent<Rigidbody>() || o.GetComponent<NavMeshAgent>(); }

void AddUnder(NavGeometry& geometry, const Transform& t, const std::string& floorTag, int& added) {
  const GameObject& o = t.gameObject();
  if (Moves(o)) return;
  for (const Collider* c : o.GetComponents<Collider>())
    if (Scenery(*c)) {
      AddCollider(geometry, *c, floorTag);
      ++added;
    }
  // Only children are tested for being active, never the starting object. Keep the order stable:
  // geometries are compared element by element, so the same boxes in another order would not match
  // a surface built earlier.
  for (const Transform* child : t.children())
    if (child->gameObject().activeSelf()) AddUnder(geometry, *child, floorTag, added);
}

}  // namespace

int AddStaticColliders(NavGeometry& geometry, const Scene& scene, const Transform* root, const std::string& floorTag) {
  if (root) return AddStaticCollidersUnder(geometry, *root, floorTag);
  int added = 0;
  for (const Collider* c : scene.FindObjectsOfType<Collider>()) {
    if (!Scenery(*c) || c->GetComponentInParent<Rigidbody>() || c->GetComponentInParent<NavMeshAgent>()) continue;
    AddCollider(geometry, *c, floorTag);
    ++added;
  }
  return added;
}

int AddStaticCollidersUnder(NavGeometry& geometry, const Transform& root, const std::string& floorTag) {
  for (const Transform* above = root.parent(); above; above = above->parent())
    if (Moves(above->gameObject())) return 0;
  int added = 0;
  AddUnder(geometry, root, floorTag, added);
  return added;
}

}  // namespace eng
