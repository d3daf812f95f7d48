#include "engine/control/pitch_yaw_control.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/core/transform.h"

namespace eng {
namespace {

float ClampBetween(float v, float a, float b) { return std::clamp(v, std::min(a, b), std::max(a, b)); }

}  // namespace

void PitchYawControl::Clamp() {
  Pitch = ClampBetween(Pitch, minPitch, maxPitch);
  Yaw = ClampBetween(Yaw, minYaw, maxYaw);
}

void PitchYawControl::Turn(float yawDegrees, float pitchDegrees) {
  Yaw += yawDegrees;
  Pitch += pitchDegrees;
  Clamp();
}

void PitchYawControl::Drag(Vec2 pixels) {
  const float height = static_cast<float>(std::max(Screen::height, 1));
  Turn(pixels.x / height * yawSensitivity, -pixels.y / height * pitchSensitivity);
}

void PitchYawControl::LateUpdate() {
  Clamp();
  Transform& t = transform();
  // Someone else turned the rig since we last did: their rotation stands as it is, taken to
  // already hold the current Pitch and Yaw (a reset of both together with the rotation included).
  if (wrote_ && t.localRotation() != written_) {
    written_ = t.localRotation();
    appliedPitch_ = Pitch;
    appliedYaw_ = Yaw;
    return;
  }
  if (Pitch == appliedPitch_ && Yaw == appliedYaw_) return;
  // World up expressed in the parent's space, so yaw turns around the world's vertical even
  // when the rig rides on a tilted parent.
  const Vec3 up = t.parent() ? glm::inverse(t.parent()->rotation()) * kUp : kUp;
  const Quat rest = AngleAxis(-appliedYaw_, up) * t.localRotation() * AngleAxis(-appliedPitch_, kRight);
  t.SetLocalRotation(AngleAxis(Yaw, up) * rest * AngleAxis(Pitch, kRight));
  appliedPitch_ = Pitch;
  appliedYaw_ = Yaw;
  written_ = t.localRotation();
  wrote_ = true;
}

}  // namespace eng
