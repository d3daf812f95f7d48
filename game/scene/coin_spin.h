// Turns a coin about the upright axis of its parent at a steady rate, so its face and rim catch the
// light as the player rides up to it. Only the look: the pick-up's trigger stays as placed.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Tolvik::Level {

class CoinSpin : public eng::Behaviour {
 public:
  float degreesPerSecond = 150.0f;

  void Start() override;
  void Update() override;

 private:
  eng::Quat standing_ = eng::IdentityQuat();  // the coin's own rotation before any turn
  float angle_ = 0.0f;                           // degrees turned so far, kept within one turn
};

}  // namespace Tolvik::Level
