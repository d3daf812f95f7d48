#include "game/scenery/screen_shape_fit.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/scenery/camera_constant_width.h"

namespace Tolvik::Utils {

void ScreenShapeFit::Start() {
  fit_ = GetComponent<CameraConstantWidth>();
  camera_ = GetComponent<eng::Camera>();
}

void ScreenShapeFit::Update() {
  const eng::Camera* camera = camera_.Get();
  if (!fit_ || !camera) return;
  const eng::Vec2 reference = fit_->DefaultResolution;
  // Compared crosswise, so a reference with no height cannot divide by zero.
  fit_->WidthOrHeight = camera->aspect() * reference.y > reference.x ? 1.0f : 0.0f;
}

}  // namespace Tolvik::Utils
