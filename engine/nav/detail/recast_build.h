// Inside the navigation service only: turns world geometry into a Detour navigation mesh with
// Recast. Game code never includes this header.
#pragma once
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh.h"

class dtNavMesh;

namespace eng::nav_detail {

// The finished mesh (freed with dtFreeNavMesh), or null after logging what went wrong.
dtNavMesh* BuildDetourMesh(const NavGeometry& geometry, const NavMeshSettings& settings);

}  // namespace eng::nav_detail
