/*
 * Converts points between world, viewport and screen space, builds the view and projection
 * matrices, and keeps a shared registry of cameras. The conversions pass through the camera's
 * local space, where +Z is ahead and z is the distance; the screen versions only scale by the
 * pixel size and leave the rest to the viewport versions. Enabling and disabling a camera
 * maintains the registry, and lookups check the active state again.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"

namespace eng {

namespace {
// Created on first use, in the order cameras were enabled. An entry may have lost its camera, so
// users test it for null.
std::vector<Ref<Camera>>& Registry() {
  static std::vector<Ref<Camera>> cameras;
  return cameras;
}
// The clamp keeps the tangent above zero, since it is used as a divisor, and away from 180
// degrees, where it grows without bound. At 60 degrees the result is about 0.577.
float TanHalfFov(float fovDegrees) { return std::tan(glm::radians(std::clamp(fovDegrees, 0.01f, 179.0f)) * 0.5f); }
}  // namespace

float Camera::aspect() const {
  // Zero means no override.
  if (aspectOverride_ > 0.0f) return aspectOverride_;
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}
int Camera::pixelWidth() const { return std::max(Screen::width, 1); }
int Camera::pixelHeight() const { return std::max(Screen::height, 1); }

Mat4 Camera::projectionMatrix() const {
  const float a = aspect();
  if (orthographic) {
    // With a size of 5 and an aspect of 0.5625 the view spans -2.8125 to 2.8125 across and -5 to 5
    // upwards.
    const float s = orthographicSize;
    return glm::ortho(-s * a, s * a, -s, s, nearClipPlane, farClipPlane);
  }
  return glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

Mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  const Mat4 placement = glm::translate(Mat4(1.0f), t.position()) * glm::toMat4(t.rotation());
  // The inverse brings a point into local space, then z is flipped for OpenGL: a point 10 units
  // ahead ends at z = -10. The object's scale is left out, so it cannot stretch the view.
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(placement);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
  const float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f, d = viewport.z;
  const float a = aspect();
  Vec3 local;
  if (orthographic) {
    local = {nx * orthographicSize * a, ny * orthographicSize, d};
  } else {
    const float t = TanHalfFov(fieldOfView);
    // The visible half height grows with distance: at 60 degrees and d = 10 the top edge lies
    // about 5.77 above the axis.
    local = {nx * t * a * d, ny * t * d, d};
  }
  const Transform& tr = transform();
  return tr.position() + tr.rotation() * local;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Transform& tr = transform();
  const Vec3 local = glm::inverse(tr.rotation()) * (world - tr.position());
  const float a = aspect();
  float nx, ny;
  if (orthographic) {
    nx = local.x / (orthographicSize * a);
    ny = local.y / orthographicSize;
  } else {
    const float t = TanHalfFov(fieldOfView);
    // A point on the camera plane has no screen position; keep it finite and far outside.
    const float d = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
    nx = local.x / (t * a * d);
    ny = local.y / (t * d);
  }
  // Returns the true depth, not the adjusted divisor. A negative z means the point is behind the
  // camera, where perspective x and y come out mirrored, so test z before using them.
  return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, local.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  return ViewportToWorldPoint({screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z});
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Vec3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  // Two points under the same pixel, one unit apart in depth, give the direction for both
  // projections. The ray starts on the near plane, so distances along it count from there and not
  // from the camera.
  const Vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  const Vec3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.0f});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

void Camera::LookAt(const Vec3& target, const Vec3& up) { transform().LookAt(target, up); }

void Camera::OnEnable() {
  auto& reg = Registry();
  for (const Ref<Camera>& c : reg)
    if (c.Get() == this) return;
  reg.emplace_back(this);
}

void Camera::OnDisable() {
  // Also clears out entries whose camera is gone.
  std::erase_if(Registry(), [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (const Ref<Camera>& ref : Registry()) {
    Camera* c = ref.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (const Ref<Camera>& ref : Registry())
    if (Camera* c = ref.Get(); c && c->isActiveAndEnabled()) out.push_back(c);
  // Stable, so cameras of equal depth keep their registry order.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

}  // namespace eng
