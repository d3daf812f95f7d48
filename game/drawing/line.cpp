/*
 * Collects pointer positions into a stroke, thinning them by distance, and extends the line
 * renderer point by point.
 */
#include "game/drawing/line.h"

#include <glm/gtx/norm.hpp>

namespace {
constexpr float kMinSpacing = 0.1f;
constexpr float kStrokeDepth = 2.0f;
}  // namespace

void Line::Start() {
  if (!LineToRender) return;
  LineToRender->startWidth = Width;
  LineToRender->endWidth = Width;
}

void Line::UpdateLine(eng::Vec2 mousePos) {
  // The unset optional marks a stroke without points, so back() below is never called on an empty
  // list.
  if (!points) {
    points.emplace();
    SetPoint(mousePos);
    return;
  }
  if (glm::distance(points->back(), mousePos) > kMinSpacing) SetPoint(mousePos);
}

void Line::SetPoint(eng::Vec2 point) {
  points->push_back(point);
  if (!LineToRender) return;
  const int count = static_cast<int>(points->size());
  // The renderer must grow first, so that index count - 1 exists when it is written.
  LineToRender->SetPositionCount(count);
  LineToRender->SetPosition(count - 1, eng::Vec3(point.x, point.y, kStrokeDepth));
}
