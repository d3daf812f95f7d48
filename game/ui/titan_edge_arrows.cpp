/*
 * Arrows are worked out afresh on every draw from the current camera and titan positions, so
 * nothing is kept between frames. Arrows() projects a point on each living titan, skips those
 * inside the screen and pushes the others from the screen's centre out to an inset rectangle.
 * DrawOverlay() turns each result into two stacked triangles.
 */
#include "game/ui/titan_edge_arrows.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "game/battle/battle_manager.h"
#include "game/battle/ragdoll_controller.h"
#include "game/battle/titan_controller.h"

namespace {
constexpr float kMiddle = 2.7f;  // above a titan's feet, in its own units: the arrow points at its middle
}

std::vector<TitanEdgeArrows::Arrow> TitanEdgeArrows::Arrows() const {
  std::vector<Arrow> arrows;
  const BattleManager* battle = BattleManager::instance.Get();
  const eng::Camera* camera = eng::Camera::main();
  if (!battle || !camera || !BattleManager::IsBattle() || camera->orthographic) return arrows;
  const eng::Vec2 screen(static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()));
  const eng::Vec2 centre = screen * 0.5f;
  // The floor of one pixel keeps both halves positive when the margin exceeds half the screen; a
  // negative half would throw the tips to the opposite side.
  const eng::Vec2 half = glm::max(centre - eng::Vec2(margin), eng::Vec2(1.0f));
  for (const eng::Ref<TitanController>& titan : battle->titanControllers) {
    if (!titan || (titan->ragdollController && titan->ragdollController->dead)) continue;
    const eng::Transform& t = titan->transform();
    const eng::Vec3 middle = t.position() + eng::kUp * (t.localScale().y * kMiddle);
    const eng::Vec3 seen = camera->WorldToScreenPoint(middle);
    const bool ahead = seen.z > 0.0f;
    if (ahead && seen.x >= 0.0f && seen.x <= screen.x && seen.y >= 0.0f && seen.y <= screen.y) continue;
    eng::Vec2 way = eng::Vec2(seen.x, seen.y) - centre;
    if (!ahead) {
      // Behind the player the arrow points down, leaning to the side to turn to.
      const eng::Vec3 local = camera->transform().InverseTransformPoint(middle);
      way = eng::Vec2(local.x, -std::abs(local.z));
    }
    // A titan level with the camera's own position can leave no direction at all, and normalising
    // a zero vector would give NaN.
    if (glm::length(way) < 1e-3f) way = eng::Vec2(0.0f, -1.0f);
    way = glm::normalize(way);
    // Out along the way until the inset edge.
    const float reach = std::min(way.x != 0.0f ? half.x / std::abs(way.x) : 1e9f,
                                 way.y != 0.0f ? half.y / std::abs(way.y) : 1e9f);
    // On an 800 x 600 screen with margin 34, half is (366, 266). For way (0.8, 0.6) the limits are
    // 457.5 and 443.3, so the smaller wins and the tip lies 266 pixels from the centre vertically.
    arrows.push_back({centre + way * reach, way});
  }
  return arrows;
}

void TitanEdgeArrows::DrawOverlay(eng::DrawList2D& list) {
  for (const Arrow& arrow : Arrows()) {
    const eng::Vec2 side(-arrow.direction.y, arrow.direction.x);
    const auto triangle = [&](float grow, const eng::Color& c) {
      const float s = size + grow;
      const eng::Vec2 tip = arrow.tip + arrow.direction * grow * 0.6f;
      const eng::Vec2 back = arrow.tip - arrow.direction * s;
      list.AddTriangle({tip, {}, c}, {back + side * (s * 0.62f), {}, c}, {back - side * (s * 0.62f), {}, c});
    };
    // The larger outline goes first so that the fill drawn after it leaves only a rim visible.
    triangle(5.0f, outline);
    triangle(0.0f, color);
  }
}
