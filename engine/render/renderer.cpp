/*
 * Registers a renderer with its scene's render service when enabled, takes it out when disabled or
 * destroyed, and settles which material it draws with. That is the shared material, or a default
 * for the renderer's shader when none is set, until material() gives it a copy of its own.
 */
#include "engine/render/renderer.h"

#include "engine/core/scene.h"
#include "engine/render/render_service.h"

namespace eng {

namespace {
// The defaults are shared by the renderers that have no material, so they are const; material()
// clones one before it hands out a reference that can be changed.
const Material& DefaultMaterial(Shader shader) {
  static const Material lit(Shader::Lit), unlit(Shader::Unlit), gradient(Shader::Gradient);
  static const Material sprite = [] {
    Material m(Shader::Sprite);
    m.blend = BlendMode::Alpha;
    return m;
  }();
  static const Material particle = [] {
    Material m(Shader::Particle);
    m.blend = BlendMode::Alpha;
    return m;
  }();
  switch (shader) {
    case Shader::Lit: return lit;
    case Shader::Unlit: return unlit;
    case Shader::Gradient: return gradient;
    case Shader::Sprite: return sprite;
    case Shader::Particle: return particle;
  }
  return lit;
}
}  // namespace

Material& Renderer::material() {
  // Pointing sharedMaterial at another material makes the next call clone that one; while both
  // pointers agree, the same copy comes back.
  if (!own_ || sharedMaterial != own_) {
    own_ = sharedMaterial ? sharedMaterial->Clone() : DefaultMaterial(defaultShader()).Clone();
    sharedMaterial = own_;
  }
  return *own_;
}

const Material& Renderer::drawMaterial() const {
  return sharedMaterial ? *sharedMaterial : DefaultMaterial(defaultShader());
}

Renderer::~Renderer() {
  if (service_) service_->Unregister(*this);
}

void Renderer::OnEnable() { scene().GetService<RenderService>().Register(*this); }
void Renderer::OnDisable() {
  if (RenderService* service = scene().FindService<RenderService>()) service->Unregister(*this);
}

}  // namespace eng
