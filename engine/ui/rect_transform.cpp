/*
 * Computes where an element lies from its anchors, pivot and parent rectangle. Resolve and
 * ResolveArea call each other up the hierarchy until they reach a canvas, then LocalRect and
 * ChildSpace are applied on the way back down. Canvas walks use the same two methods from the top,
 * so both ways share one layout rule.
 */
#include "engine/ui/rect_transform.h"

#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace eng {

RectTransform* RectTransform::Of(const GameObject& object) {
  for (const auto& c : object.components()) {
    const Component& component = *c;
    // The exact type test is enough because RectTransform is final, and it makes the static_cast
    // valid.
    if (typeid(component) == typeid(RectTransform) && c->IsAlive()) return static_cast<RectTransform*>(c.get());
  }
  return nullptr;
}

void RectTransform::Awake() {
  // Finds parts already on the object; those that awake later store themselves here, so either
  // order works.
  graphic_ = GetComponent<Graphic>();
  group_ = GetComponent<CanvasGroup>();
  canvas_ = GetComponent<Canvas>();
}

void RectTransform::Stretch(float inset) {
  anchorMin = Vec2(0.0f);
  anchorMax = Vec2(1.0f);
  anchoredPosition = Vec2(0.0f);
  // sizeDelta adds to the anchored size: an inset of 10 in a 300 wide parent gives 280.
  sizeDelta = Vec2(-2.0f * inset);
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
  // With the pivot on the anchor, (1, 1) puts the element's top-right corner at the parent's,
  // moved by `position`.
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

Rect RectTransform::LocalRect(const Rect& parentRect) const {
  const Vec2 parentSize = parentRect.size();
  const Vec2 lo = parentRect.min() + anchorMin * parentSize;
  const Vec2 hi = parentRect.min() + anchorMax * parentSize;
  const Vec2 size = (hi - lo) + sizeDelta;
  // In a parent 400 wide from 0, anchors and pivot at 0.5, position 20 and size 100 put the pivot
  // at 220 and the left edge at 170.
  const Vec2 pivotPoint = lo + (hi - lo) * pivot + anchoredPosition;
  const Vec2 min = pivotPoint - size * pivot;
  return {min.x, min.y, size.x, size.y};
}

UiSpace RectTransform::ChildSpace(const Rect& localRect, const UiSpace& parentSpace) const {
  const Vec3& s = transform().localScale();
  const Vec2 k(s.x, s.y);
  const Vec2 pivotPoint = localRect.min() + localRect.size() * pivot;
  // The offset makes up for the scaling so that the pivot stays put: with parent scale 1 and
  // offset 0, halving around 100 gives offset 50, and 50 + 0.5 * 100 is 100 again.
  return {parentSpace.offset + parentSpace.scale * (Vec2(1.0f) - k) * pivotPoint, parentSpace.scale * k};
}

Canvas* RectTransform::canvas() const { return GetComponentInParent<Canvas>(); }

namespace {

// The area the children of `t` lay out in: a canvas's own area, an element's rectangle, or, for a
// plain object without a RectTransform, the area its parent passes down.
bool ResolveArea(const Transform* t, Rect& area, UiSpace& space) {
  for (; t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (const Canvas* c = o.GetComponent<Canvas>()) {
      area = c->rootRect();
      space = c->rootSpace();
      return true;
    }
    // An object with neither part is passed over, and the loop goes on to its parent.
    if (const RectTransform* rt = o.GetComponent<RectTransform>()) return rt->Resolve(area, space);
  }
  return false;
}

}  // namespace

bool RectTransform::Resolve(Rect& localRect, UiSpace& childSpace) const {
  if (const Canvas* c = GetComponent<Canvas>()) {  // the canvas object itself spans the canvas
    localRect = c->rootRect();
    childSpace = c->rootSpace();
    return true;
  }
  Rect parentArea;
  UiSpace parentSpace;
  // Without a canvas above, both outputs are left as they were.
  if (!ResolveArea(transform().parent(), parentArea, parentSpace)) return false;
  localRect = LocalRect(parentArea);
  childSpace = ChildSpace(localRect, parentSpace);
  return true;
}

Rect RectTransform::ScreenRect() const {
  Rect local;
  UiSpace space;
  if (!Resolve(local, space)) return {};
  // The child space already includes this element's own scale, so a pop-in shows in the result.
  return space.Map(local);
}

}  // namespace eng
