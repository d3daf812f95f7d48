// Keeps a camera's horizontal view the same on every screen shape: the scene is composed for a
// reference resolution, and the vertical view (orthographic size or vertical field of view) is
// scaled so the reference width stays visible. Optionally re-fits every frame, blending towards
// the configured height with WidthOrHeight.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"

namespace Tolvik::Utils {

class CameraConstantWidth : public eng::Behaviour {
 public:
  eng::Vec2 DefaultResolution{720.0f, 1280.0f};
  float WidthOrHeight = 0.0f;  // 0 keeps the reference width, 1 the configured height
  bool useUpdate = false;

  void Start() override;
  void Update() override;

  // Vertical field of view (degrees) that spans hFovInDeg horizontally at aspect (width / height).
  static float CalcVerticalFov(float hFovInDeg, float aspectRatio);

  float horizontalFov() const { return horizontalFov_; }

 private:
  eng::Ref<eng::Camera> componentCamera;
  float initialSize = 0.0f;
  float targetAspect = 0.0f;
  float initialFov = 0.0f;
  float horizontalFov_ = 120.0f;
};

}  // namespace Tolvik::Utils
