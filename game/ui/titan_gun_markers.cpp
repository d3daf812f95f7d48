/*
 * Finds the living titans whose bodies lie under the held gun's strokes on screen and draws a
 * two-colour ring over each. Markers() projects the gun's lines into pixel polylines with a half
 * thickness, projects five points up each titan's height and tests those points against the
 * strokes; DrawOverlay turns the result into triangles. Markers are worked out afresh on every
 * call, and only the list of line renderers is kept between calls.
 */
#include "game/ui/titan_gun_markers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "game/battle/battle_manager.h"
#include "game/battle/gun_model.h"
#include "game/battle/ragdoll_controller.h"
#include "game/battle/titan_controller.h"

namespace {
// Heights on a titan, in its own units above its feet, from the knees to the head.
constexpr std::array<float, 5> kSamples{0.8f, 1.8f, 2.7f, 3.8f, 5.4f};
// Index into kSamples of the height treated as the titan's middle (2.7). Markers() uses it both
// for the behind-the-camera check and for the rule that a covered middle is enough, so it must
// move with the table.
constexpr size_t kMiddleSample = 2;
constexpr int kRingSides = 20;

// Projects p onto the line and clamps to the segment, so past an end the distance is to that end:
// from (0,0) to (10,0), p = (13,4) gives t = 1.3, clamped to 1, and a distance of 5. A zero-length
// segment keeps t at 0, which avoids dividing by zero.
float DistanceToSegment(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b) {
  const eng::Vec2 ab = b - a;
  const float span = glm::dot(ab, ab);
  const float t = span > 0.0f ? std::clamp(glm::dot(p - a, ab) / span, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// The drawn gun on screen: each stroke as a polyline with its half thickness in pixels.
struct ScreenStroke {
  std::vector<eng::Vec2> points;
  float halfWidth = 0.0f;
  eng::Vec2 lo{0.0f}, hi{0.0f};  // the points' bounds grown by the half thickness: nothing outside is covered
};

std::vector<ScreenStroke> GunOnScreen(const std::vector<eng::Ref<eng::LineRenderer>>& lines, const eng::Camera& camera) {
  std::vector<ScreenStroke> strokes;
  for (const eng::Ref<eng::LineRenderer>& ref : lines) {
    const eng::LineRenderer* line = ref.Get();
    // World-space lines are left out because the points below go through the line's own transform;
    // empty ones because front() needs a point.
    if (!line || !line->gameObject().activeInHierarchy() || line->positionCount() == 0 || line->useWorldSpace) continue;
    const eng::Transform& t = line->transform();
    ScreenStroke stroke;
    for (const eng::Vec3& p : line->positions()) stroke.points.emplace_back(camera.WorldToScreenPoint(t.TransformPoint(p)));
    // The solid stroke is a slab as wide as the ribbon and as thick as the gun: whichever way it
    // is turned, the widest of the three shows.
    const eng::Vec3 first = line->positions().front();
    // Measured at the first point only, so the whole stroke gets one half thickness.
    for (const eng::Vec3 half : {eng::Vec3(GunModel::kWidth * 0.5f, 0.0f, 0.0f), eng::Vec3(0.0f, GunModel::kWidth * 0.5f, 0.0f),
                                 eng::Vec3(0.0f, 0.0f, GunModel::kThickness * 0.5f)}) {
      const eng::Vec2 across(camera.WorldToScreenPoint(t.TransformPoint(first + half)));
      stroke.halfWidth = std::max(stroke.halfWidth, glm::length(across - stroke.points.front()));
    }
    stroke.lo = stroke.hi = stroke.points.front();
    for (const eng::Vec2& p : stroke.points) {
      stroke.lo = glm::min(stroke.lo, p);
      stroke.hi = glm::max(stroke.hi, p);
    }
    stroke.lo -= eng::Vec2(stroke.halfWidth);
    stroke.hi += eng::Vec2(stroke.halfWidth);
    strokes.push_back(std::move(stroke));
  }
  return strokes;
}

bool Covered(eng::Vec2 p, const std::vector<ScreenStroke>& strokes) {
  for (const ScreenStroke& s : strokes) {
    if (p.x < s.lo.x || p.y < s.lo.y || p.x > s.hi.x || p.y > s.hi.y) continue;
    // A one-point stroke has no segments for the loop below, so it counts as a disc.
    if (s.points.size() == 1 && glm::length(p - s.points.front()) < s.halfWidth) return true;
    for (size_t i = 1; i < s.points.size(); ++i)
      if (DistanceToSegment(p, s.points[i - 1], s.points[i]) < s.halfWidth) return true;
  }
  return false;
}
}  // namespace

const std::vector<eng::Ref<eng::LineRenderer>>& TitanGunMarkers::GunLines(const eng::GameObject& gun) const {
  // Looked up again when the gun differs or the global reparenting count has moved. Whether a line
  // is active is not part of this check; GunOnScreen tests that on each call.
  if (linesOf_.Get() != &gun || linesReparentings_ != eng::Transform::reparentings()) {
    lines_.clear();
    for (eng::LineRenderer* line : gun.GetComponentsInChildren<eng::LineRenderer>(true)) lines_.emplace_back(line);
    linesOf_ = &gun;
    linesReparentings_ = eng::Transform::reparentings();
  }
  return lines_;
}

std::vector<TitanGunMarkers::Marker> TitanGunMarkers::Markers() const {
  std::vector<Marker> markers;
  const BattleManager* battle = BattleManager::instance.Get();
  const eng::Camera* camera = eng::Camera::main();
  if (!battle || !camera || !battle->parentGun || !BattleManager::IsBattle() || camera->orthographic) return markers;
  std::vector<ScreenStroke> gun;
  for (const eng::Ref<TitanController>& titan : battle->titanControllers) {
    if (!titan || (titan->ragdollController && titan->ragdollController->dead)) continue;
    const eng::Transform& t = titan->transform();
    const float scale = t.localScale().y;
    // A titan whose middle is at or behind the camera plane has no usable screen position.
    if (camera->WorldToScreenPoint(t.position() + eng::kUp * (scale * kSamples[kMiddleSample])).z <= 0.0f) continue;
    // Projected once, for the first titan that gets this far, and then shared by the rest.
    if (gun.empty()) gun = GunOnScreen(GunLines(*battle->parentGun), *camera);
    // The gun hides the titan when it covers its middle, where the player aims, or most of it.
    eng::Vec2 sum(0.0f);
    int covered = 0;
    bool middle = false;
    for (size_t i = 0; i < kSamples.size(); ++i) {
      const eng::Vec2 p(camera->WorldToScreenPoint(t.position() + eng::kUp * (scale * kSamples[i])));
      if (!Covered(p, gun)) continue;
      sum += p;
      ++covered;
      middle = middle || i == kMiddleSample;
    }
    // Without the middle, three of the five points are needed: 2 gives 4 <= 5 and is skipped, 3
    // gives 6 and passes. Past this line covered is at least 1, so the division below is sound.
    if (!middle && covered * 2 <= static_cast<int>(kSamples.size())) continue;
    const eng::Vec2 feet(camera->WorldToScreenPoint(t.position()));
    const eng::Vec2 head(camera->WorldToScreenPoint(t.position() + eng::kUp * (scale * kSamples.back())));
    // The centre is the average of the covered points, so the ring sits on the hidden part. The
    // radius is a quarter of the feet-to-head length in pixels: 100 gives 25, 200 gives 50, held
    // to 40. The lower bound of 12 keeps the outline's inner radius, 7 less, above zero.
    markers.push_back({sum / static_cast<float>(covered), std::clamp(glm::length(head - feet) * 0.25f, 12.0f, 40.0f)});
  }
  return markers;
}

void TitanGunMarkers::DrawOverlay(eng::DrawList2D& list) {
  for (const Marker& marker : Markers()) {
    const auto ring = [&](float inner, float outer, const eng::Color& c) {
      for (int i = 0; i < kRingSides; ++i) {
        const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRingSides;
        const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kRingSides;
        const eng::Vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
        const eng::Vec2 in0 = marker.centre + d0 * inner, out0 = marker.centre + d0 * outer;
        const eng::Vec2 in1 = marker.centre + d1 * inner, out1 = marker.centre + d1 * outer;
        list.AddTriangle({in0, {}, c}, {out0, {}, c}, {out1, {}, c});
        list.AddTriangle({in0, {}, c}, {out1, {}, c}, {in1, {}, c});
      }
    };
    // The outline goes first so that the coloured band lands on top of it, leaving 3 pixels of
    // outline showing on either side.
    ring(marker.radius - 7.0f, marker.radius + 3.0f, outline);
    ring(marker.radius - 4.0f, marker.radius, color);
  }
}
