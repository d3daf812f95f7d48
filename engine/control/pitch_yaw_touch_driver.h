// PitchYawTouchDriver: the input side of aiming. While enabled, a drag with pointer button 0 (a
// finger) turns the PitchYawControl; disabling it ends the drag and ignores the pointer.
#pragma once
#include "engine/control/pitch_yaw_control.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class PitchYawTouchDriver : public Behaviour {
 public:
  // The control to turn; when unset, the one on this object.
  Ref<PitchYawControl> control;

  void Awake() override;
  void Update() override;
  void OnDisable() override { dragging_ = false; }

 private:
  bool dragging_ = false;
  Vec2 last_{0.0f};
};

}  // namespace eng
