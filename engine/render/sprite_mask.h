// SpriteMask: a sprite's shape (its texels with alpha above alphaCutoff) that limits the sprites
// and lines whose maskInteraction asks for it. The mask itself is invisible.
#pragma once
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

class SpriteMask : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  float alphaCutoff = 0.2f;

  void Collect(FrameBuilder& frame) override;

 protected:
  Shader defaultShader() const override { return Shader::Sprite; }
};

}  // namespace eng
