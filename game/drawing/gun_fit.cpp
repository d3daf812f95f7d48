#include "game/drawing/gun_fit.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "game/drawing/line.h"

namespace {

constexpr float kStrokeDepth = 2.0f;
// A dot or a short dash is not blown up to a gun's size: it stays small.
constexpr float kSmallestFitted = 0.5f;
// The front end is the middle height of the points this share of the width from the barrel tip.
constexpr float kFrontShare = 0.12f;
// Length for height of a drawing held at the plain turn, and of one turned furthest to show its side.
constexpr float kShortShape = 1.6f;
constexpr float kLongShape = 3.0f;

std::vector<eng::LineRenderer*> StrokesUnder(eng::Transform& mount) {
  std::vector<eng::LineRenderer*> out;
  for (eng::Transform* child : mount.children())
    if (child->gameObject().GetComponent<Line>())
      if (auto* line = child->gameObject().GetComponent<eng::LineRenderer>(); line && line->positionCount() > 0)
        out.push_back(line);
  return out;
}

}  // namespace

std::optional<GunFit::Bounds> GunFit::FitDrawing() {
  fitted_ = false;
  const std::vector<eng::LineRenderer*> strokes = StrokesUnder(transform());
  if (strokes.empty()) return std::nullopt;
  Bounds b{eng::Vec2(1e30f), eng::Vec2(-1e30f)};
  for (const eng::LineRenderer* line : strokes)
    for (const eng::Vec3& p : line->positions()) {
      b.min = glm::min(b.min, eng::Vec2(p));
      b.max = glm::max(b.max, eng::Vec2(p));
    }
  const eng::Vec2 size = b.max - b.min;
  const eng::Vec2 centre = (b.min + b.max) * 0.5f;
  // How long the drawing is for its height: 0 up to a pistol's shape, 1 from a rifle's on.
  const float longness =
      std::clamp((size.x / std::max(size.y, kSmallestFitted) - kShortShape) / (kLongShape - kShortShape), 0.0f, 1.0f);
  const float fitted = length * glm::mix(1.0f, longShrink, longness);
  const float scale = fitted / std::max({size.x, size.y, kSmallestFitted});
  if (heldAt) heldAt->transform().SetLocalRotation(eng::AngleAxis(longTurn * longness, eng::kUp) * heldTurn);

  // The barrel tip's height: the middle of the points near the drawing's right edge.
  float low = 1e30f, high = -1e30f;
  for (const eng::LineRenderer* line : strokes)
    for (const eng::Vec3& p : line->positions())
      if (p.x >= b.max.x - size.x * kFrontShare) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
      }
  frontEnd_ = eng::Vec3((b.max.x - centre.x) * scale, ((low + high) * 0.5f - centre.y) * scale, kStrokeDepth);

  for (eng::LineRenderer* line : strokes) {
    // Strokes were made under the mount at its drawing size; they get the gun's own scale.
    line->transform().SetLocalScale(eng::Vec3(strokeScale));
    line->transform().SetLocalRotation(eng::IdentityQuat());
    std::vector<eng::Vec3> points = line->positions();
    for (eng::Vec3& p : points) p = eng::Vec3((eng::Vec2(p) - centre) * scale, p.z);
    line->SetPositions(points);
  }
  fitted_ = true;
  return b;
}

void GunFit::PlaceMuzzle() {
  if (!fitted_ || !muzzle || !view) return;
  const eng::Vec3 at = transform().TransformPoint(frontEnd_ * strokeScale);
  const eng::Transform& camera = view->transform();
  const eng::Vec3 target = camera.TransformPoint(eng::Vec3(0.0f, 0.0f, aimDistance));
  muzzle->transform().SetPositionAndRotation(at, eng::LookRotation(target - at, camera.up()));
}
