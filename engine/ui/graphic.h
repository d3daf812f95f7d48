// Graphic: the base of everything a canvas draws (images, texts). Its rectangle is the object's
// RectTransform; a graphic marked as a raycast target takes presses on that rectangle.
#pragma once
#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/render/draw_list_2d.h"
#include "engine/ui/ui_node.h"

namespace eng {

class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Multiplied into the colour; a button on the same object sets it to show pressed or disabled.
  Color tint = Color::White();

  // Adds the graphic's triangles for the element the walk is at.
  virtual void Draw(const UiNode& node, DrawList2D& list) = 0;

  // Registers with the object's RectTransform; a subclass overriding Awake calls this.
  void Awake() override;

 protected:
  // Colour, tint and the groups' alpha combined.
  Color DrawColor(const UiNode& node) const {
    Color c = color * tint;
    c.a *= node.alpha;
    return c;
  }
};

}  // namespace eng
