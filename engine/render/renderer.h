// Renderer: base of everything that draws in the 3D pass (meshes, lines, sprites, masks,
// particles). While enabled on an active object it is registered with the scene's render service,
// which asks it each rendered frame to add what it shows to the frame. A subclass that overrides
// OnEnable or OnDisable calls the base version.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace eng {

class FrameBuilder;
class RenderService;

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class Renderer : public Behaviour {
 public:
  // Shared: every renderer with this material changes with it.
  std::shared_ptr<Material> sharedMaterial;
  // This renderer's own material: the first call replaces the shared one by a copy of it.
  Material& material();
  // The material drawn with: the shared one, or the renderer kind's default when none is set.
  const Material& drawMaterial() const;

  int sortingOrder = 0;  // see-through items draw in ascending order, then far to near
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  ~Renderer() override;
  void OnEnable() override;
  void OnDisable() override;

  virtual void Collect(FrameBuilder& frame) = 0;

 protected:
  virtual Shader defaultShader() const { return Shader::Lit; }

 private:
  friend class RenderService;
  std::shared_ptr<Material> own_;
  RenderService* service_ = nullptr;  // while registered
  int slot_ = -1;
};

}  // namespace eng
