/*
 * Builds rotations from angles or directions and reads angles back. EulerAngles depends on the
 * exact multiplication order in Euler, so the two must change together.
 */
#include "engine/core/math.h"

#include <cmath>

namespace eng {

Quat Euler(float x, float y, float z) {
  const Quat qx = glm::angleAxis(glm::radians(x), kRight);
  const Quat qy = glm::angleAxis(glm::radians(y), kUp);
  const Quat qz = glm::angleAxis(glm::radians(z), kForward);
  return qy * qx * qz;
}

Vec3 EulerAngles(const Quat& q) {
  // Inverse of Euler() for the Y * X * Z order.
  const Mat4 m = glm::mat4_cast(glm::normalize(q));
  const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With X at 90 or -90 degrees, Y and Z turn about the same axis, so Z stays 0 and Y takes
    // both: Euler(90, 30, 10) reads back as about (90, 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
  }
  auto wrap = [](float rad) {
    float d = glm::degrees(rad);
    d = std::fmod(d, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return IdentityQuat();
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  // `up` parallel to `forward` gives no right axis, so another reference replaces it.
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.99f ? kUp : kRight, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);
  return glm::normalize(glm::quat_cast(basis));
}

Quat AngleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

}  // namespace eng
