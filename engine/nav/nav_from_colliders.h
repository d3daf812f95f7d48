// Collects the static world for a navigation surface from the scene's colliders: every enabled,
// solid (not trigger) collider of an active object with no rigid body and no navigation agent
// (walkers are not scenery). Colliders tagged `floorTag` are walked on; all others block.
#pragma once
#include <string>

#include "engine/nav/nav_geometry.h"

namespace eng {

class Scene;
class Transform;

// Only colliders under `root` (itself included) when given, else the whole scene. Returns how
// many colliders were added.
int AddStaticColliders(NavGeometry& geometry, const Scene& scene, const Transform* root, const std::string& floorTag);

// The colliders under `root` as they would be with `root` active, even while it or one of its
// parents is not: objects switched off under it still count as off. Depth first, in child order.
int AddStaticCollidersUnder(NavGeometry& geometry, const Transform& root, const std::string& floorTag);

}  // namespace eng
