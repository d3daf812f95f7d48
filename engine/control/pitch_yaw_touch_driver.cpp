#include "engine/control/pitch_yaw_touch_driver.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"

namespace eng {

void PitchYawTouchDriver::Awake() {
  if (!control) control = GetComponent<PitchYawControl>();
}

void PitchYawTouchDriver::Update() {
  // A press that the UI claimed (a tap on a button) does not turn the aim.
  if (!Input::GetMouseButton(0) || Input::PointerClaimed()) {
    dragging_ = false;
    return;
  }
  const Vec2 pos = Input::mousePosition();
  // A finger already down when the driver is enabled starts its drag from where it is now.
  if (!dragging_) {
    dragging_ = true;
    last_ = pos;
    return;
  }
  const Vec2 delta = pos - last_;
  last_ = pos;
  if (PitchYawControl* c = control.Get()) c->Drag(delta);
}

}  // namespace eng
