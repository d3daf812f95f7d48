/*
 * Keeps the width of the camera's view constant when the screen's shape differs from the reference
 * resolution. Start records the camera's initial values and fits it once; with useUpdate set,
 * Update refits it from those values, blending towards the initial view by WidthOrHeight.
 */
#include "game/scenery/camera_constant_width.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Tolvik::Utils {
namespace {

constexpr float kDegToRad = 0.0174532924f;
constexpr float kRadToDeg = 57.2957802f;

float Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

float CameraConstantWidth::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
  const float halfRadians = hFovInDeg * kDegToRad / 2.0f;
  return std::atan(std::tan(halfRadians) / aspectRatio) * 2.0f * kRadToDeg;
}

void CameraConstantWidth::Start() {
  componentCamera = GetComponent<eng::Camera>();
  if (!componentCamera) {
    eng::LogError("CameraConstantWidth on '" + gameObject().name() + "': no camera on this object");
    return;
  }
  if (!(DefaultResolution.x > 0.0f && DefaultResolution.y > 0.0f)) {
    eng::LogError("CameraConstantWidth on '" + gameObject().name() + "': the reference resolution must be positive");
    // An empty reference makes Update return early, so it never uses the unset target aspect.
    componentCamera.Reset();
    return;
  }
  eng::Camera& camera = *componentCamera;
  const float aspect = camera.aspect();
  initialSize = camera.orthographicSize;
  targetAspect = DefaultResolution.x / DefaultResolution.y;
  initialFov = camera.fieldOfView;
  horizontalFov_ = CalcVerticalFov(initialFov, 1.0f / targetAspect);
  // Comes after the initial values are stored, so Update can still fit the view once the aspect is
  // positive.
  if (!(aspect > 0.0f)) return;  // a minimised window has no shape to fit
  if (camera.orthographic)
    camera.orthographicSize = initialSize * (targetAspect / aspect);
  else
    camera.fieldOfView = CalcVerticalFov(horizontalFov_, aspect);
}

void CameraConstantWidth::Update() {
  if (!useUpdate || !componentCamera) return;
  eng::Camera& camera = *componentCamera;
  const float aspect = camera.aspect();
  if (!(aspect > 0.0f)) return;
  if (camera.orthographic) {
    // Size times aspect stays constant: 5 at 0.5625 becomes 6.25 at 0.45.
    const float constantWidthSize = initialSize * (targetAspect / aspect);
    camera.orthographicSize = Lerp(constantWidthSize, initialSize, WidthOrHeight);
  } else {
    const float constantWidthFov = CalcVerticalFov(horizontalFov_, aspect);
    camera.fieldOfView = Lerp(constantWidthFov, initialFov, WidthOrHeight);
  }
}

}  // namespace Tolvik::Utils
