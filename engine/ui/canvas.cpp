/*
 * Works out how reference pixels map to the screen and draws the elements under a canvas through
 * that mapping. A screen-space canvas takes its scale from Screen; a world-space one projects its
 * object through the main camera on each call, so no mapping is stored between calls. DrawOverlay
 * checks visible() first, then Walk hands the mapping and group alpha down to each element.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_events.h"

namespace eng {

float Canvas::scaleFactor() const {
  // rootSpace calls back here for screen space alone, so the two never recurse; an unseen panel
  // gives 0.
  if (renderMode == Mode::WorldSpace) return rootSpace().scale.x;
  if (Screen::width <= 0 || Screen::height <= 0 || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
    return 1.0f;
  const float byWidth = std::log(static_cast<float>(Screen::width) / referenceResolution.x);
  const float byHeight = std::log(static_cast<float>(Screen::height) / referenceResolution.y);
  if (scaleMode == ScaleMode::Expand) return std::exp(std::min(byWidth, byHeight));
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending logarithms balances opposite ratios: a 1440 x 640 screen against 720 x 1280 gives 2
  // and 0.5, which blend at 0.5 to 1, not to 1.25.
  return std::exp(byWidth + (byHeight - byWidth) * match);
}

Rect Canvas::rootRect() const {
  if (renderMode == Mode::WorldSpace) return {0.0f, 0.0f, worldSize.x, worldSize.y};
  const float s = scaleFactor();
  return {0.0f, 0.0f, static_cast<float>(Screen::width) / s, static_cast<float>(Screen::height) / s};
}

UiSpace Canvas::rootSpace() const {
  if (renderMode == Mode::ScreenSpace) return {Vec2(0.0f), Vec2(scaleFactor())};
  UiSpace space;
  if (!WorldPlacement(space)) return {Vec2(0.0f), Vec2(0.0f)};
  return space;
}

bool Canvas::visible() const {
  UiSpace unused;
  return renderMode == Mode::ScreenSpace || WorldPlacement(unused);
}

bool Canvas::WorldPlacement(UiSpace& space) const {
  const Camera* camera = Camera::main();
  if (!camera || worldSize.x <= 0.0f) return false;
  const Vec3 centre = transform().position();
  const Vec3 c = camera->WorldToScreenPoint(centre);
  // Written as a negated comparison so that a NaN depth is rejected too.
  if (!(c.z > camera->nearClipPlane)) return false;
  // The panel faces the camera, so one reference pixel is as wide on screen as a world step of the
  // same size along the camera's right axis.
  const Vec3 right = camera->transform().right() * (worldSize.x * worldUnitsPerPixel);
  const Vec3 r = camera->WorldToScreenPoint(centre + right);
  const float pixelsPerRef = glm::length(Vec2(r) - Vec2(c)) / worldSize.x;
  if (!(pixelsPerRef > 0.0f)) return false;
  space.scale = Vec2(pixelsPerRef);
  // Moves from the projected centre to the lower-left corner: 200 x 30 at 0.5 pixels each starts
  // 50 left of it and 7.5 below.
  space.offset = Vec2(c) - worldSize * 0.5f * pixelsPerRef;
  return true;
}

void Canvas::Awake() {
  if (RectTransform* rt = RectTransform::Of(gameObject())) rt->canvas_ = this;
}

void Canvas::OnEnable() {
  Overlay::OnEnable();
  scene().GetService<UiEvents>().Register(*this);
}

void Canvas::OnDisable() {
  Overlay::OnDisable();
  scene().GetService<UiEvents>().Unregister(*this);
}

void Canvas::DrawOverlay(DrawList2D& list) {
  if (!visible()) return;
  Walk([&list](const UiNode& node) {
    // Children inherit the zero product, so they are skipped in turn.
    if (node.alpha <= 0.0f) return;
    if (node.graphic && node.graphic->enabled()) node.graphic->Draw(node, list);
  });
}

}  // namespace eng
