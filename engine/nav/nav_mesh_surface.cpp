#include "engine/nav/nav_mesh_surface.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace eng {

void NavMeshSurface::OnEnable() { scene().GetService<NavMesh>().SurfaceEnabled(*this); }

void NavMeshSurface::OnDisable() {
  if (NavMesh* nav = scene().FindService<NavMesh>()) nav->SurfaceDisabled();
}

}  // namespace eng
