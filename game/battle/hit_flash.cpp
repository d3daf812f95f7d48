/*
 * Flash swaps the shared flash material onto renderers and remembers their own in lit_; Update
 * counts down one timer for them all, and Restore hands the materials back.
 */
#include "game/battle/hit_flash.h"

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace {
const std::shared_ptr<eng::Material>& FlashMaterial() {
  static const std::shared_ptr<eng::Material> flash =
      eng::Material::Create(eng::Shader::Unlit, eng::Color(1.0f, 0.97f, 0.9f));
  return flash;
}
}  // namespace

void HitFlash::Flash(eng::GameObject& struck) {
  std::vector<eng::MeshRenderer*> renderers = struck.GetComponentsInChildren<eng::MeshRenderer>();
  if (renderers.empty() && wholeBody) renderers = wholeBody->GetComponentsInChildren<eng::MeshRenderer>();
  for (eng::MeshRenderer* renderer : renderers) {
    // Storing it again would record the flash material as its own and leave it white for good.
    if (renderer->sharedMaterial == FlashMaterial()) continue;  // already lit by a running flash
    lit_.push_back({renderer, renderer->sharedMaterial});
    renderer->sharedMaterial = FlashMaterial();
  }
  // Each hit restarts the common timer: one landing 0.05 s into a 0.08 s flash keeps everything
  // lit for 0.13 s.
  if (!renderers.empty()) left_ = seconds;
}

void HitFlash::Update() {
  if (lit_.empty()) return;
  left_ -= eng::Time::deltaTime;
  if (left_ <= 0.0f) Restore();
}

void HitFlash::Restore() {
  for (const Lit& lit : lit_)
    if (lit.renderer) lit.renderer->sharedMaterial = lit.own;
  lit_.clear();
}

// Broken-off pieces outlive the titan for a while; they keep their own colour.
void HitFlash::OnDestroy() { Restore(); }
