// PitchYawControl: turns its object (an aim rig) by a yaw around world up and a pitch around its
// own right axis, both in degrees from the orientation it had when they were 0 and kept within
// limits. When something else turns the object, that rotation stands and later turns start from it.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class PitchYawControl : public Behaviour {
 public:
  // Current turn in degrees; positive yaw turns right, positive pitch tips the aim down. Setting
  // both to 0 turns the rig back to rest.
  float Pitch = 0.0f;
  float Yaw = 0.0f;
  float minPitch = -45.0f;
  float maxPitch = 45.0f;
  float minYaw = -80.0f;
  float maxYaw = 80.0f;
  // Degrees turned by a drag across the whole height of the screen, so the feel is the same on
  // every screen size; negative turns the other way.
  float yawSensitivity = 180.0f;
  float pitchSensitivity = 120.0f;

  // Adds to Yaw and Pitch, within the limits.
  void Turn(float yawDegrees, float pitchDegrees);
  // Turns by a pointer drag in screen pixels (y up): right turns right, up tips the aim up.
  void Drag(Vec2 pixels);

  // Applies Pitch and Yaw to the object when they changed.
  void LateUpdate() override;

 private:
  void Clamp();
  float appliedPitch_ = 0.0f;
  float appliedYaw_ = 0.0f;
  Quat written_ = IdentityQuat();  // the local rotation this control last set
  bool wrote_ = false;
};

}  // namespace eng
