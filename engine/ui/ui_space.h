// The scale-and-offset mapping the UI lays out with: from an element's layout space (reference
// pixels) to screen pixels, origin at the bottom left like the pointer position.
#pragma once
#include "engine/core/math.h"
#include "engine/render/rect.h"

namespace eng {

struct UiSpace {
  Vec2 offset{0.0f};
  Vec2 scale{1.0f};

  Vec2 Map(Vec2 p) const { return offset + scale * p; }
  // The mapped rectangle, kept in order under a negative scale.
  Rect Map(const Rect& r) const {
    const Vec2 a = Map(r.min()), b = Map(r.max());
    return Rect::MinMax(glm::min(a, b), glm::max(a, b));
  }
};

}  // namespace eng
