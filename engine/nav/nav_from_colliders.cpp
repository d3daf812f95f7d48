#include "engine/nav/nav_from_colliders.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace eng {

int AddStaticColliders(NavGeometry& geometry, const Scene& scene, const Transform* root, const std::string& floorTag) {
  int added = 0;
  for (const Collider* c : scene.FindObjectsOfType<Collider>()) {
    if (!c->enabled() || c->isTrigger() || c->GetComponentInParent<Rigidbody>() || c->GetComponentInParent<NavMeshAgent>())
      continue;
    const Transform& t = c->transform();
    if (root && !t.IsChildOf(*root)) continue;
    const auto use = c->gameObject().CompareTag(floorTag) ? NavGeometry::BoxUse::Floor : NavGeometry::BoxUse::Solid;
    const ShapeInfo shape = c->shape();
    if (shape.kind == ShapeInfo::Kind::Box) {
      geometry.AddBox(t.TransformPoint(c->center()), shape.halfExtents * glm::abs(t.lossyScale()), t.rotation(), use);
    } else {
      // Round shapes count by the box around them.
      const Bounds b = c->bounds();
      geometry.AddBox(b.center(), b.size() * 0.5f, IdentityQuat(), use);
    }
    ++added;
  }
  return added;
}

}  // namespace eng
