/*
 * Compares the camera's aspect with the reference each frame and sets the fit's WidthOrHeight to a
 * plain 0 or 1.
 */
#include "game/scenery/fit_reference_area.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/scenery/camera_constant_width.h"

namespace Tolvik::Utils {

void FitReferenceArea::Awake() { fit_ = GetComponent<CameraConstantWidth>(); }

void FitReferenceArea::Update() {
  if (!fit_) fit_ = GetComponent<CameraConstantWidth>();
  const eng::Camera* camera = GetComponent<eng::Camera>();
  if (!fit_ || !camera || !(fit_->DefaultResolution.y > 0.0f)) return;
  // 720 by 1280 gives 0.5625, so an aspect of 0.46 keeps the width and 0.75 the height.
  const float reference = fit_->DefaultResolution.x / fit_->DefaultResolution.y;
  fit_->WidthOrHeight = camera->aspect() > reference ? 1.0f : 0.0f;
}

}  // namespace Tolvik::Utils
