// Debug lines: drawn over the scene in the rendered frames while their duration lasts (a duration
// of 0 shows a line in the frame it was drawn in), and only while `shown` is on; a player never
// sees them. Headless runs keep only the current ones.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/render/color.h"

namespace eng {

struct DebugLine {
  Vec3 start;
  Vec3 end;
  Color color;
  double until;  // game time until which it shows
  int frame;     // frame it was drawn in
};

struct Debug {
  static inline bool shown = false;
  static void DrawLine(const Vec3& start, const Vec3& end, const Color& color = Color::White(), float duration = 0.0f);
  static void DrawRay(const Vec3& origin, const Vec3& direction, const Color& color = Color::White(),
                      float duration = 0.0f);
  // Lines still showing at the current game time.
  static const std::vector<DebugLine>& lines();
  static void ClearLines();
};

}  // namespace eng
