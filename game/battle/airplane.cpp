/*
 * Each frame steps straight towards the stored end point and runs a separate bomb timer, so
 * SetEndPoint must come before the first update, or the plane heads for the world origin.
 */
#include "game/battle/airplane.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/battle/battle_manager.h"
#include "game/state/game_sounds.h"

namespace {
constexpr float kFlightHeight = 70.0f;
constexpr float kArrival = 0.5f;
constexpr float kBombSideOffset = 1.0f;
}  // namespace

void Airplane::SetEndPoint(const eng::Vec3& point) { endPoint_ = eng::Vec3(point.x, kFlightHeight, point.z); }

void Airplane::Update() {
  if (!BattleManager::IsBattle()) scene().Destroy(gameObject());
  eng::Transform& self = transform();
  if (glm::distance(self.position(), endPoint_) > 0.0f) self.LookAt(endPoint_);
  const eng::Vec3 toEnd = endPoint_ - self.position();
  const float distance = glm::length(toEnd);
  if (distance > kArrival) {
    const float step = speed * eng::Time::deltaTime;
    // The last step lands exactly on the end point, so a long frame cannot overshoot it.
    self.SetPosition(distance <= step ? endPoint_ : self.position() + toEnd / distance * step);
  } else {
    scene().Destroy(gameObject());
  }
  time += eng::Time::deltaTime;
  if (time > RateOfFire) {
    time = 0.0f;
    // Even counts drop at +1 on world X, odd ones at -1, whichever way the plane faces.
    const float side = countBomb_ % 2 == 0 ? kBombSideOffset : -kBombSideOffset;
    if (prefabBomb) {
      Tolvik::Utils::GameSounds::Play(Tolvik::Utils::GameSounds::sounds.bombFall, 0.5f);
      scene().Instantiate(prefabBomb, self.position() + eng::Vec3(side, 0.0f, 0.0f), eng::IdentityQuat());
    }
    ++countBomb_;
  }
}
