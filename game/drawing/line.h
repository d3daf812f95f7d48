// Line: one ink stroke. Keeps the stroke's points in drawing order and mirrors them into its
// line renderer at z = 2, skipping offers that lie within 0.1 units of the last point.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/line_renderer.h"

class Line : public eng::Behaviour {
 public:
  eng::Ref<eng::LineRenderer> LineToRender;
  float Width = 0.0f;

  void Start() override;
  // Offers the pointer's current world position; the first offer is always taken.
  void UpdateLine(eng::Vec2 mousePos);

 private:
  void SetPoint(eng::Vec2 point);

  std::optional<std::vector<eng::Vec2>> points;
};
