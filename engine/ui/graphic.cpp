/*
 * Links a graphic to its object's RectTransform, where canvas walks look it up.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void Graphic::Awake() {
  if (RectTransform* rt = RectTransform::Of(gameObject())) rt->graphic_ = this;
}

}  // namespace eng
