// Starts the game-analytics client before the first frame; the analytics layer sends to it.
#pragma once
#include "engine/core/component.h"

namespace Tolvik::Scripts::Tolvalytics {

class TolGameAnalytics : public eng::Behaviour {
 public:
  void Start() override;
};

}  // namespace Tolvik::Scripts::Tolvalytics
