/*
 * Clamps a group's alpha and folds the groups on an object and its ancestors into one alpha and
 * two flags. The static lookup walks the parents on each call, while a Chain keeps the groups it
 * found until the shared counters show a change.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void CanvasGroup::Awake() {
  if (RectTransform* rt = RectTransform::Of(gameObject())) rt->group_ = this;
}

void CanvasGroup::SetAlpha(float value) {
  alpha_ = value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;  // NaN lands on 0
}

CanvasGroup::Effective CanvasGroup::Combine(Effective e, const CanvasGroup& g) {
  e.alpha *= g.alpha_;
  e.interactable = e.interactable && g.interactable;
  e.blocksRaycasts = e.blocksRaycasts && g.blocksRaycasts;
  return e;
}

CanvasGroup::Effective CanvasGroup::For(const GameObject& object) {
  Effective e;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>()) e = Combine(e, *g);
  return e;
}

bool CanvasGroup::Chain::SameAncestry(const GameObject& object) const {
  size_t i = 0;
  for (const Transform* t = &object.transform(); t; t = t->parent(), ++i)
    if (i == ancestry_.size() || ancestry_[i] != t) return false;
  // A chain that ends early has changed too: with three transforms stored and two left, i stops at
  // 2.
  return i == ancestry_.size();
}

// Pass the same object each time; a different one goes unnoticed while both counters stand still.
CanvasGroup::Effective CanvasGroup::Chain::For(const GameObject& object) {
  // Some object somewhere changed parents: only a change in this object's own chain matters.
  const bool moved = reparentings_ != Transform::reparentings() && !SameAncestry(object);
  reparentings_ = Transform::reparentings();
  if (moved || groupChanges_ != changes_) {
    groupChanges_ = changes_;
    groups_.clear();
    ancestry_.clear();
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
      ancestry_.push_back(t);
      if (CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>()) groups_.emplace_back(g);
    }
  }
  // Only the list is kept: alpha and flags are read afresh, so a fade needs no new search.
  Effective e;
  for (const Ref<CanvasGroup>& g : groups_)
    if (g) e = Combine(e, *g);
  return e;
}

}  // namespace eng
