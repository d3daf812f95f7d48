#include "engine/render/debug_draw.h"

#include <algorithm>

#include "engine/core/time.h"

namespace eng {

namespace {
struct Store {
  std::vector<DebugLine> lines;
  int prunedFrame = -1;
};
Store& store() {
  static Store s;
  return s;
}
// Once per frame: drop the lines whose time is over (a line always shows in its own frame).
void Prune() {
  Store& s = store();
  if (s.prunedFrame == Time::frameCount) return;
  s.prunedFrame = Time::frameCount;
  std::erase_if(s.lines, [](const DebugLine& l) { return l.frame != Time::frameCount && l.until <= Time::timeAsDouble; });
}
}  // namespace

void Debug::DrawLine(const Vec3& start, const Vec3& end, const Color& color, float duration) {
  Prune();
  store().lines.push_back({start, end, color, Time::timeAsDouble + static_cast<double>(std::max(duration, 0.0f)),
                          Time::frameCount});
}

void Debug::DrawRay(const Vec3& origin, const Vec3& direction, const Color& color, float duration) {
  DrawLine(origin, origin + direction, color, duration);
}

const std::vector<DebugLine>& Debug::lines() {
  Prune();
  return store().lines;
}

void Debug::ClearLines() { store().lines.clear(); }

}  // namespace eng
