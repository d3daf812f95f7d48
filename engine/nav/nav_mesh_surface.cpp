/*
 * Passes a surface's enabling, disabling and background preparation on to the scene's NavMesh
 * service, which does the building.
 */
#include "engine/nav/nav_mesh_surface.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_from_colliders.h"

namespace eng {

void NavMeshSurface::Prepare() {
  if (wholeScene) return;
  NavGeometry geometry;
  AddStaticCollidersUnder(geometry, transform(), floorTag);
  if (!geometry.empty()) scene().GetService<NavMesh>().Prepare(geometry, settings);
}

void NavMeshSurface::OnEnable() { scene().GetService<NavMesh>().SurfaceEnabled(*this); }

// FindService can give null, and then disabling has nothing to report.
void NavMeshSurface::OnDisable() {
  if (NavMesh* nav = scene().FindService<NavMesh>()) nav->SurfaceDisabled();
}

}  // namespace eng
