#include "app/sight_line.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/battle/projectile.h"
#include "game/battle/titan_controller.h"

namespace app {
namespace {
constexpr int kLookedPastAtMost = 32;  // shots and triggers one line looks past
constexpr float kStepPast = 1e-4f;     // how far past a shot or trigger the line goes on
}  // namespace

// One nearest-hit ray, cast on from just past whatever it met that does not stop a shot.
bool FirstStopIsTitan(const TitanController& titan, const eng::Vec3& from, const eng::Vec3& point, float reach) {
  const eng::Vec3 ahead = point - from;
  if (!(glm::length(ahead) > 0.0f)) return false;
  const eng::Vec3 dir = glm::normalize(ahead);
  eng::Vec3 start = from;
  float left = reach;
  eng::RaycastHit hit;
  for (int passed = 0; passed < kLookedPastAtMost && eng::Physics::Raycast(titan.scene(), start, dir, left, hit); ++passed) {
    if (hit.collider && !hit.collider->isTrigger() && !hit.collider->GetComponent<Projectile>())
      return hit.collider->gameObject().CompareTag("Enemy") && hit.collider->GetComponentInParent<TitanController>() == &titan;
    start = hit.point + dir * kStepPast;
    left -= hit.distance + kStepPast;
  }
  return false;
}

}  // namespace app
