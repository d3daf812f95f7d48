// Overlay: a behaviour that draws in screen space after the 3D pass. While it is enabled on an
// active object the render service asks it, once per rendered frame and in ascending sortingOrder
// (ties in the order they were enabled), to fill the shared DrawList2D. The UI canvas derives
// from it. A subclass that overrides OnEnable or OnDisable calls the base version.
#pragma once
#include "engine/core/component.h"
#include "engine/render/draw_list_2d.h"

namespace eng {

class Overlay : public Behaviour {
 public:
  int sortingOrder = 0;

  virtual void DrawOverlay(DrawList2D& list) = 0;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
