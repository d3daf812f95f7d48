/*
 * Keeps the scene's enabled renderers and overlays and turns them into one frame per Render call.
 * Each camera of the scene gets a pass filled by the renderers through the shared builder; the
 * overlays then fill one draw list, and the backend receives both. The frame, draw list and
 * builder are reused, so the contents of a frame last until the next Render. Renderers are held by
 * raw pointer and must unregister before they die, while overlays are held by Ref and dead ones
 * are swept out.
 */
#include "engine/render/render_service.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/debug_draw.h"
#include "engine/render/frame_builder.h"
#include "engine/render/overlay.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_quality.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

namespace eng {

RenderService::RenderService(Scene& scene) : scene_(scene), builder_(std::make_unique<FrameBuilder>()) {}

RenderService::~RenderService() {
  // Renderers that outlive the service must not keep a pointer to it.
  for (Renderer* r : renderers_) {
    r->slot_ = -1;
    r->service_ = nullptr;
  }
}

void RenderService::Register(Renderer& renderer) {
  // The slot number alone proves nothing, so the entry must also point back to this renderer.
  // Registering twice changes nothing.
  if (renderer.slot_ >= 0 && static_cast<size_t>(renderer.slot_) < renderers_.size() &&
      renderers_[static_cast<size_t>(renderer.slot_)] == &renderer)
    return;
  renderer.slot_ = static_cast<int>(renderers_.size());
  renderer.service_ = this;
  renderers_.push_back(&renderer);
}

void RenderService::Unregister(Renderer& renderer) {
  const int slot = renderer.slot_;
  if (slot < 0 || static_cast<size_t>(slot) >= renderers_.size() || renderers_[static_cast<size_t>(slot)] != &renderer)
    return;
  // The last renderer fills the gap, so removal takes constant time but does not keep the order:
  // removing B from A, B, C, D leaves A, D, C. The removed renderer's slot is reset last because
  // it may itself be the last entry.
  renderers_[static_cast<size_t>(slot)] = renderers_.back();
  renderers_[static_cast<size_t>(slot)]->slot_ = slot;
  renderers_.pop_back();
  renderer.slot_ = -1;
  renderer.service_ = nullptr;
}

void RenderService::Register(Overlay& overlay) {
  for (const OverlayEntry& e : overlays_)
    if (e.overlay.Get() == &overlay) return;
  // The number settles ties in sortingOrder. An overlay that unregisters and returns gets a higher
  // one and draws after its equals.
  overlays_.push_back({Ref<Overlay>(overlay), nextOrder_++});
}

void RenderService::Unregister(Overlay& overlay) {
  std::erase_if(overlays_, [&](const OverlayEntry& e) { return !e.overlay || e.overlay.Get() == &overlay; });
}

void RenderService::DrawOverlays(DrawList2D& list) {
  list.Clear();
  // Must come before the sort, whose comparison dereferences each Ref.
  std::erase_if(overlays_, [](const OverlayEntry& e) { return !e.overlay; });
  std::stable_sort(overlays_.begin(), overlays_.end(), [](const OverlayEntry& a, const OverlayEntry& b) {
    if (a.overlay->sortingOrder != b.overlay->sortingOrder) return a.overlay->sortingOrder < b.overlay->sortingOrder;
    return a.order < b.order;
  });
  sortedOverlays_.clear();
  for (const OverlayEntry& e : overlays_)
    if (e.overlay->isActiveAndEnabled()) sortedOverlays_.push_back(e.overlay);
  // An overlay may enable or disable others while drawing; the list above stays as it was.
  for (const Ref<Overlay>& o : sortedOverlays_) {
    // An overlay drawn earlier in this loop may have destroyed this one.
    if (!o) continue;
    o->DrawOverlay(list);
    // Scopes one overlay leaves open must not carry over into the next.
    list.CloseOpenScopes();
  }
  list.Batch();
}

void RenderService::BuildPass(Camera& camera, CameraPass& pass) {
  pass.Clear();
  const Transform& t = camera.transform();
  pass.view = camera.worldToCameraMatrix();
  pass.projection = camera.projectionMatrix();
  pass.eye = t.position();
  pass.clear = camera.clearFlags;
  pass.background = camera.backgroundColor;
  const Material* sky = RenderSettings::skybox.get();
  pass.skyTop = sky ? sky->GetColor(Material::kColor1) : camera.backgroundColor;
  pass.skyBottom = sky ? sky->GetColor(Material::kColor2) : camera.backgroundColor;
  pass.fog = RenderSettings::fog;
  // Fog taken from the sky uses the lower sky colour only when the camera shows the sky; otherwise
  // it matches the background that distant objects fade into.
  pass.fogColor = RenderSettings::fogFromSky
                      ? (camera.clearFlags == CameraClearFlags::Skybox ? pass.skyBottom : camera.backgroundColor)
                      : RenderSettings::fogColor;
  pass.fogStart = RenderSettings::fogStartDistance;
  // Keeps the end beyond the start: a start of 50 with an end of 20 gives 50.001.
  pass.fogEnd = std::max(RenderSettings::fogEndDistance, RenderSettings::fogStartDistance + 0.001f);
  pass.depthTexture = (camera.depthTextureMode & kDepthTextureDepth) != 0;
  pass.orthographic = camera.orthographic;
  pass.nearClip = camera.nearClipPlane;
  pass.farClip = camera.farClipPlane;

  ViewInfo view;
  view.eye = pass.eye;
  view.forward = t.forward();
  view.right = t.right();
  view.up = t.up();
  view.orthographic = camera.orthographic;
  view.viewProjection = pass.projection * pass.view;
  builder_->Begin(pass, view);
  // Collect must not enable or disable renderers, since registering changes the list being walked.
  for (Renderer* r : renderers_)
    if (r->isActiveAndEnabled()) r->Collect(*builder_);
  builder_->Finish();

  if (!Debug::shown) return;
  for (const DebugLine& l : Debug::lines()) {
    pass.debugLines.push_back({l.start, l.color.vec4()});
    pass.debugLines.push_back({l.end, l.color.vec4()});
  }
}

void RenderService::Render(RenderBackend& backend) {
  // At least one pixel, even when the screen reports a size of zero.
  frame_.screenWidth = std::max(Screen::width, 1);
  frame_.screenHeight = std::max(Screen::height, 1);
  frame_.width = RenderQuality::Scaled(frame_.screenWidth);
  frame_.height = RenderQuality::Scaled(frame_.screenHeight);
  // The sun direction must not be zero, as it could not be normalised.
  frame_.lighting = {glm::normalize(RenderSettings::sunDirection), RenderSettings::sunColor, RenderSettings::skyLight,
                     RenderSettings::groundLight};
  frame_.passCount = 0;
  for (Camera* camera : Camera::allCameras()) {
    if (&camera->scene() != &scene_) continue;
    // The list only grows, so passes are reused from frame to frame and passCount tells how many
    // are current.
    if (frame_.passes.size() <= static_cast<size_t>(frame_.passCount)) frame_.passes.emplace_back();
    BuildPass(*camera, frame_.passes[static_cast<size_t>(frame_.passCount++)]);
  }
  DrawOverlays(overlayList_);
  frame_.overlay = &overlayList_;
  backend.Submit(frame_);
}

}  // namespace eng
