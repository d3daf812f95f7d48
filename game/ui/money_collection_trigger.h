// A money pick-up on a level: when the player's body enters its trigger volume it disappears and
// adds its worth to the money collected on the level.
#pragma once
#include "engine/core/component.h"

namespace Tolvik::UI {

class MoneyCollectionTrigger : public eng::Behaviour {
 public:
  int moneyCount = 10;

  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace Tolvik::UI
