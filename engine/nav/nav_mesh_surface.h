// NavMeshSurface: put on the root of a level's surroundings. Whenever it becomes active the
// scene's navigation surface is rebuilt (once, in the next Movers phase) from the static
// colliders of everything then active, or only of its own objects. When it is deactivated the
// most recently enabled surface still active takes over; with none the scene has no surface.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/nav/nav_mesh.h"

namespace eng {

class NavMeshSurface : public Behaviour {
 public:
  NavMeshSettings settings;
  // Colliders with this tag are floors, walked on; every other static collider blocks.
  std::string floorTag;
  // Build from every active static collider of the scene (the ground too), or only from those
  // under this object.
  bool wholeScene = true;

  // Starts building this surface in the background now, while it may still be switched off, so
  // that switching it on finds it ready. Only a surface built from its own objects can.
  void Prepare();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
