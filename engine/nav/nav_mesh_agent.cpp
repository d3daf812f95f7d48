#include "engine/nav/nav_mesh_agent.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh.h"

namespace eng {
namespace {

constexpr float kWideSearch = 30.0f;

}  // namespace

void NavMeshAgent::OnEnable() {
  if (registered_) return;
  registered_ = true;
  scene().GetService<NavMesh>().Add(*this);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
  Vec3 onSurface = target;
  const NavMesh& nav = scene().GetService<NavMesh>();
  // A goal off the surface (a gun on a tower, a point past the edge) is walked to as near as the
  // surface comes, within a wide search.
  if (nav.hasSurface() && !nav.SamplePosition(target, 0.0f, onSurface) &&
      !nav.SamplePosition(target, kWideSearch, onSurface))
    return false;
  destination_ = onSurface;
  hasDestination_ = true;
  destinationChanged_ = true;
  const Vec3 here = transform().position();
  remaining_ = glm::length(Vec3(destination_.x - here.x, 0.0f, destination_.z - here.z));
  return true;
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  destinationChanged_ = true;
  remaining_ = 0.0f;
}

bool NavMeshAgent::Warp(const Vec3& position) {
  transform().SetPosition(position);
  warped_ = true;
  velocity_ = Vec3(0.0f);
  Vec3 onSurface;
  const NavMesh& nav = scene().GetService<NavMesh>();
  return !nav.hasSurface() || nav.SamplePosition(position - Vec3(0.0f, baseOffset, 0.0f), 0.0f, onSurface);
}

}  // namespace eng
