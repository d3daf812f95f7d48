// Steers the camera fit on the same object so the scene as composed stays in view on every
// screen: a screen narrower than the reference shape keeps the reference width (a tall phone sees
// more sky and ground), a wider one (a tablet, a landscape window) keeps the configured height and
// sees more to the sides, so the held gun keeps its place above the bottom controls. The two agree
// at the reference shape. Added before the fit, so the blend it sets holds in the same frame.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Camera;
}

namespace Tolvik::Utils {

class CameraConstantWidth;

class ScreenShapeFit : public eng::Behaviour {
 public:
  void Start() override;
  void Update() override;

 private:
  eng::Ref<CameraConstantWidth> fit_;
  eng::Ref<eng::Camera> camera_;
};

}  // namespace Tolvik::Utils
