/*
 * ORs the depth flag into the camera's mode once; without a camera nothing happens.
 */
#include "game/scenery/fix_mobile_depth.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace Tolvik::Utils {

void FixMobileDepth::Awake() {
  if (auto* camera = GetComponent<eng::Camera>()) camera->depthTextureMode |= eng::kDepthTextureDepth;
}

}  // namespace Tolvik::Utils
