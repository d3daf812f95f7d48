// How the air-strike button shows its state: while charging, its charge fills in a muted colour
// on a dark face; once a strike is ready the charge glows at full colour on a warm face and the
// whole button pulses gently until it is pressed.
#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/color.h"

namespace eng {
class Image;
}
class AirRaid;

class AirStrikeLook : public eng::Behaviour {
 public:
  eng::Ref<AirRaid> raid;
  eng::Ref<eng::Image> face;  // the button's own background
  eng::Color readyFace{0.70f, 0.35f, 0.08f, 0.95f};
  float pulseSize = 0.08f;     // the pulse grows the button by up to this share
  float pulsePerSecond = 1.4f;

  void Start() override;
  void Update() override;

 private:
  eng::Color chargingFace_, readyCharge_;
};
