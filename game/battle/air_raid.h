// The air-strike button of the in-game window: its charge fills over 30 seconds of battle, and a
// press sends a bomber from above the player towards the current battle place.
#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace eng {
class Button;
class Image;
}  // namespace eng

class AirRaid : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> filedImg;  // the charge, as its fill amount
  eng::Template prefabAirplane;
  eng::Ref<eng::Button> buttonAirRaid;
  bool IsReadyAirStrike = false;

  void Start() override;
  void Update() override;

  // Empties the charge; a strike that was ready stays ready.
  void RestartAirStrike();
  // The button's action.
  void AirStrike();
};
