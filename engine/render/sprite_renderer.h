// SpriteRenderer: draws a sprite as a textured quad in its object's XY plane, sized by the sprite's
// pixels per unit, tinted by `color`. It can be limited to the inside or the outside of sprite masks.
#pragma once
#include <memory>

#include "engine/render/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  void Collect(FrameBuilder& frame) override;

 protected:
  Shader defaultShader() const override { return Shader::Sprite; }
};

// Writes the four corners and two triangles of a sprite quad (shared by sprites and masks).
void AppendSpriteQuad(FrameBuilder& frame, const Sprite& sprite, const Mat4& model, const Color& color, bool flipX,
                      bool flipY);

}  // namespace eng
