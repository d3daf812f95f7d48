// PolygonOutline: a closed 2D outline of points in its object's local frame. The drawing
// tutorial follows it with the hint hand; nothing collides with it.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class PolygonOutline : public eng::Component {
 public:
  std::vector<eng::Vec2> points;
};
