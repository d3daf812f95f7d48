// RectTransform: where a UI element sits inside its parent's rectangle. Anchors pick a point or a
// stretched area of the parent (0..1 on each axis); the pivot is the element's own reference point;
// anchoredPosition moves the pivot from the anchors and sizeDelta adds to the anchored size. All in
// reference pixels of the canvas. The object's Transform local scale scales the element and its
// children around the pivot (pop-in animations tween it).
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/ui_space.h"

namespace eng {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;

class RectTransform final : public Component {
 public:
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0.0f};
  Vec2 sizeDelta{100.0f};

  // Fills the parent, inset by `inset` reference pixels on every side.
  void Stretch(float inset = 0.0f);
  // Fixed size at a point of the parent (anchor 0..1 on each axis), pivot at the same point.
  void Place(Vec2 anchor, Vec2 position, Vec2 size);

  // The rectangle in the parent's layout space, given the parent's rectangle.
  Rect LocalRect(const Rect& parentRect) const;
  // The layout space of this element's children: the parent's, scaled around this pivot.
  UiSpace ChildSpace(const Rect& localRect, const UiSpace& parentSpace) const;

  // Nearest canvas above (or on) this object, or null.
  Canvas* canvas() const;
  // The element's rectangle in screen pixels (bottom-left origin); empty without a canvas.
  Rect ScreenRect() const;
  Vec2 ScreenCenter() const { return ScreenRect().center(); }

  // Rectangle and child space of this element, resolved up to its canvas; false without one.
  bool Resolve(Rect& localRect, UiSpace& childSpace) const;

  // The RectTransform of an object, or null; cheaper than GetComponent, for per-frame walks.
  static RectTransform* Of(const GameObject& object);
  // The other UI parts on this object; each part registers itself here when it awakes.
  Graphic* graphic() const { return graphic_.Get(); }
  CanvasGroup* group() const { return group_.Get(); }
  bool isCanvasRoot() const { return static_cast<bool>(canvas_); }

  void Awake() override;

 private:
  friend class Graphic;
  friend class CanvasGroup;
  friend class Canvas;
  Ref<Graphic> graphic_;
  Ref<CanvasGroup> group_;
  Ref<Canvas> canvas_;
};

}  // namespace eng
