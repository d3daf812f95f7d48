/*
 * Each frame turns the camera's current aspect into the sibling fit's width-or-height blend, using
 * components looked up once at start.
 */
#include "game/scenery/landscape_fit.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/scenery/camera_constant_width.h"

namespace Tolvik::Utils {

void LandscapeFit::Start() {
  fit_ = GetComponent<CameraConstantWidth>();
  camera_ = GetComponent<eng::Camera>();
}

void LandscapeFit::Update() {
  const eng::Camera* camera = camera_.Get();
  if (!fit_ || !camera) return;
  // A 1280 x 720 window (aspect 1.78) gives 1; an exactly square one still gives 0.
  fit_->WidthOrHeight = camera->aspect() > 1.0f ? 1.0f : 0.0f;
}

}  // namespace Tolvik::Utils
