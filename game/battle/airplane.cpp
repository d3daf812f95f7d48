#include "game/battle/airplane.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/battle/battle_manager.h"
#include "game/battle/ragdoll_controller.h"
#include "game/battle/titan_controller.h"
#include "game/state/game_sounds.h"

namespace {
// Low enough to be seen crossing the sky from the gun, high enough to clear every building.
constexpr float kFlightHeight = 26.0f;
// A bomb lands on a titan whose path it meets within this, across the ground.
constexpr float kBombReach = 3.5f;
constexpr float kGravity = 9.81f;
constexpr float kArrival = 0.5f;
constexpr float kBombSideOffset = 1.0f;
}  // namespace

void Airplane::SetEndPoint(const eng::Vec3& point) { endPoint_ = eng::Vec3(point.x, kFlightHeight, point.z); }

float Airplane::NextSide() const { return countBomb_ % 2 == 0 ? kBombSideOffset : -kBombSideOffset; }

// Bombs are saved for the titans: a bomb let go at `from` falls for a moment, so it is dropped
// when it will meet a living titan where that titan will be by then.
bool Airplane::OverATitan(const eng::Vec3& from) const {
  const BattleManager* battle = BattleManager::instance.Get();
  if (!battle) return false;
  for (const eng::Ref<TitanController>& titan : battle->titanControllers) {
    if (!titan || (titan->ragdollController && titan->ragdollController->dead)) continue;
    const eng::Vec3 at = titan->transform().position();
    const float fall = std::sqrt(2.0f * std::max(from.y - at.y, 0.0f) / kGravity);
    const eng::Vec3 ahead = at + (titan->agent ? titan->agent->velocity() : eng::Vec3(0.0f)) * fall;
    if (glm::distance(eng::Vec2(ahead.x, ahead.z), eng::Vec2(from.x, from.z)) < kBombReach) return true;
  }
  return false;
}

void Airplane::Update() {
  if (!BattleManager::IsBattle()) scene().Destroy(gameObject());
  eng::Transform& self = transform();
  if (glm::distance(self.position(), endPoint_) > 0.0f) self.LookAt(endPoint_);
  const eng::Vec3 toEnd = endPoint_ - self.position();
  const float distance = glm::length(toEnd);
  if (distance > kArrival) {
    const float step = speed * eng::Time::deltaTime;
    self.SetPosition(distance <= step ? endPoint_ : self.position() + toEnd / distance * step);
  } else {
    scene().Destroy(gameObject());
  }
  time += eng::Time::deltaTime;
  if (time > RateOfFire && OverATitan(self.position() + eng::Vec3(NextSide(), 0.0f, 0.0f))) {
    time = 0.0f;
    if (prefabBomb) Tolvik::Utils::GameSounds::Play(Tolvik::Utils::GameSounds::sounds.bombFall, 0.5f);
    if (prefabBomb) scene().Instantiate(prefabBomb, self.position() + eng::Vec3(NextSide(), 0.0f, 0.0f), eng::IdentityQuat());
    ++countBomb_;
  }
}
