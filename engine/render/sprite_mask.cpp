/*
 * Adds the sprite's quad to the frame's geometry and submits it as a mask shape with its texture
 * and alpha cutoff; without a sprite it adds nothing.
 */
#include "engine/render/sprite_mask.h"

#include "engine/core/transform.h"
#include "engine/render/frame_builder.h"
#include "engine/render/sprite_renderer.h"

namespace eng {

void SpriteMask::Collect(FrameBuilder& frame) {
  if (!sprite) return;
  const uint32_t first = frame.indexMark();
  AppendSpriteQuad(frame, *sprite, transform().localToWorldMatrix(), Color::White(), false, false);
  frame.SubmitMaskShape(first, sprite->texture().get(), alphaCutoff);
}

}  // namespace eng
