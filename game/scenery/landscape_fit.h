// Steers the camera fit on the same object for desktop windows: a portrait screen of any shape
// keeps the reference width, while a landscape window, far wider than the scene is composed for,
// keeps the configured height instead, through the fit's own blend. Added before the fit, so the
// blend it sets holds in the same frame.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Camera;
}

namespace Tolvik::Utils {

class CameraConstantWidth;

class LandscapeFit : public eng::Behaviour {
 public:
  void Start() override;
  void Update() override;

 private:
  eng::Ref<CameraConstantWidth> fit_;
  eng::Ref<eng::Camera> camera_;
};

}  // namespace Tolvik::Utils
