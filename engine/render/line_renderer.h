// LineRenderer: a polyline drawn as a smooth ribbon with round joins and caps. Points are in world
// space, or in the object's local space when useWorldSpace is off. The width and colour run from
// their start values at the first point to their end values at the last. By default the ribbon
// turns to face the camera; TransformZ keeps it flat in the object's XY plane.
#pragma once
#include <span>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/line_ribbon.h"
#include "engine/render/renderer.h"

namespace eng {

enum class LineAlignment { View, TransformZ };

class LineRenderer : public Renderer {
 public:
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  int numCornerVertices = 5;
  int numCapVertices = 5;
  LineAlignment alignment = LineAlignment::View;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with points at the origin, or drops points from the end.
  void SetPositionCount(int count);
  // An index outside 0..positionCount-1 is ignored (with a log line) / reads as the origin.
  void SetPosition(int index, const Vec3& position);
  Vec3 GetPosition(int index) const;
  void SetPositions(std::span<const Vec3> positions);
  const std::vector<Vec3>& positions() const { return positions_; }
  void SetWidth(float width) { startWidth = endWidth = width; }

  void Collect(FrameBuilder& frame) override;

 protected:
  Shader defaultShader() const override { return Shader::Unlit; }

 private:
  std::vector<Vec3> positions_;
  std::vector<Vec3> world_;
  std::vector<RibbonVertex> ribbon_;
  std::vector<uint32_t> ribbonIndices_;
};

}  // namespace eng
