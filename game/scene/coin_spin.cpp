/*
 * Each frame rebuilds the coin's local rotation from its starting rotation and one wrapped angle,
 * so its tilt never drifts.
 */
#include "game/scene/coin_spin.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace Tolvik::Level {

void CoinSpin::Start() { standing_ = transform().localRotation(); }

void CoinSpin::Update() {
  angle_ = std::fmod(angle_ + degreesPerSecond * eng::Time::deltaTime, 360.0f);
  transform().SetLocalRotation(eng::Euler(0.0f, angle_, 0.0f) * standing_);
}

}  // namespace Tolvik::Level
