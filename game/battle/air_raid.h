// The air-strike button of the in-game window and its charge image.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

class AirRaid : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> filedImg;  // the charge: its fill amount, 0 to 1

  // A new level empties the charge; a strike that was ready stays ready.
  void RestartAirStrike() {
    if (filedImg) filedImg->SetFillAmount(0.0f);
  }
};
