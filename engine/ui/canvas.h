// Canvas: the root of a UI hierarchy. A screen-space canvas covers the screen and lays its children
// out in reference pixels (720 x 1280 by default) scaled to the screen, matching its width, its
// height or a blend of the two. A world-space canvas is a small panel (a health bar) that follows
// its object in the 3D scene and faces the camera. Canvases draw after the 3D pass in order of
// sortingOrder (give world-space panels a lower one than the screen's windows, so windows cover
// them); screen-space canvases also take presses on their buttons, through the scene's UiEvents.
// The canvas object itself draws nothing: its children do.
#pragma once
#include "engine/core/game_object.h"
#include "engine/render/overlay.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_node.h"

namespace eng {

class Canvas final : public Overlay {
 public:
  enum class Mode { ScreenSpace, WorldSpace };
  Mode renderMode = Mode::ScreenSpace;

  // Screen space: the layout resolution and how it is fitted to the screen (0 = match the width,
  // 1 = match the height, in between = a blend).
  Vec2 referenceResolution{720.0f, 1280.0f};
  float matchWidthOrHeight = 0.0f;
  // Expand instead scales so the whole reference area fits the screen: a taller screen gets extra
  // height, a wider one (a tablet, a landscape window) extra width, and nothing is cut off.
  enum class ScaleMode { MatchWidthOrHeight, Expand };
  ScaleMode scaleMode = ScaleMode::MatchWidthOrHeight;

  // World space: the panel's size in reference pixels and the world size of one reference pixel
  // (whatever the scale of the objects above it). The panel is centred on its object.
  Vec2 worldSize{200.0f, 30.0f};
  float worldUnitsPerPixel = 0.01f;

  // Reference pixels to screen pixels.
  float scaleFactor() const;
  // The canvas area in reference pixels, and its mapping to the screen.
  Rect rootRect() const;
  UiSpace rootSpace() const;
  // World space: false while no camera sees the panel's centre in front of it.
  bool visible() const;

  // Visits every active element under the canvas in drawing order.
  template <class F>
  void Walk(F&& visit) const {
    UiNode root;
    const CanvasGroup::Effective e = CanvasGroup::For(gameObject());
    root.object = &gameObject();
    root.alpha = e.alpha;
    root.interactable = e.interactable;
    root.blocksRaycasts = e.blocksRaycasts;
    root.space = rootSpace();
    root.screenRect = root.space.Map(rootRect());
    WalkChildren(transform(), rootRect(), root, visit);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void DrawOverlay(DrawList2D& list) override;

 private:
  template <class F>
  static void WalkChildren(const Transform& t, const Rect& area, const UiNode& parent, F& visit) {
    for (const Transform* child : t.children()) {
      GameObject& o = child->gameObject();
      if (!o.activeInHierarchy()) continue;
      UiNode node = parent;
      node.object = &o;
      node.rect = RectTransform::Of(o);
      const CanvasGroup* g = nullptr;
      if (node.rect) {
        if (node.rect->isCanvasRoot()) continue;  // a canvas of its own draws itself
        g = node.rect->group();
        node.graphic = node.rect->graphic();
      } else {
        if (o.GetComponent<Canvas>()) continue;
        g = o.GetComponent<CanvasGroup>();
        node.graphic = o.GetComponent<Graphic>();
      }
      if (g) {
        node.alpha *= g->alpha();
        node.interactable = node.interactable && g->interactable;
        node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
      }
      Rect childArea = area;
      if (node.rect) {
        childArea = node.rect->LocalRect(area);
        node.space = node.rect->ChildSpace(childArea, parent.space);
      }
      node.screenRect = node.space.Map(childArea);
      visit(static_cast<const UiNode&>(node));
      WalkChildren(*child, childArea, node, visit);
    }
  }

  // World space: the panel's mapping to the screen through the main camera; false when unseen.
  bool WorldPlacement(UiSpace& space) const;
};

}  // namespace eng
