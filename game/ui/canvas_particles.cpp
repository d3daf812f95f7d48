/*
 * Draws the particles of the system on the same object as rotated quads on the canvas. Draw
 * derives each piece's colour, size, place and angle from the particle and the element as they are
 * now, and keeps nothing between frames. PieceHash supplies the variety, so a piece holds its
 * palette colour and spin without storing them.
 */
#include "game/ui/canvas_particles.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/draw_list_2d.h"
#include "engine/ui/ui_node.h"

namespace Tolvik::UI {
namespace {

// A number in [0, 1) that stays the same for one particle over its life.
float PieceHash(const eng::Particle& p) {
  const float h = std::sin(p.lifetime * 12.9898f + p.startSize * 78.233f) * 43758.5453f;
  // Subtracting the floor keeps the result positive for negative sines too: -2.3 gives 0.7.
  return h - std::floor(h);
}

}  // namespace

void CanvasParticles::Draw(const eng::UiNode& node, eng::DrawList2D& list) {
  const auto* system = node.object->GetComponent<eng::ParticleSystem>();
  if (!system || system->particleCount() == 0) return;
  const eng::Vec2 centre = node.screenRect.center();
  const eng::Vec2 scale = node.space.scale;
  for (const eng::Particle& p : system->particles()) {
    const float hash = PieceHash(p);
    eng::Color c = system->ColorOf(p);
    if (!palette.empty()) {
      // With four colours a hash of 0.6 picks index 2. The remainder keeps the index in range
      // should rounding bring the hash up to 1.
      const eng::Color& base = palette[static_cast<size_t>(hash * palette.size()) % palette.size()];
      c = eng::Color(base.r * c.r, base.g * c.g, base.b * c.b, base.a * c.a);
    }
    c = DrawColor(node) * c;
    if (c.a <= 0.0f) continue;
    const float size = system->SizeOf(p);
    // Only the width is multiplied by aspect, so a strip keeps its full height and gets narrower.
    const eng::Vec2 half = eng::Vec2(size * aspect, size) * 0.5f * scale;
    const eng::Vec2 at = centre + eng::Vec2(p.position.x, p.position.y) * scale;
    // One hash sets both the starting angle and the spin: 0.75 starts at 270 degrees and turns at
    // half of spinSpeed, while values below 0.5 turn the other way.
    const float angle = glm::radians(spinSpeed * (hash * 2.0f - 1.0f) * p.age + hash * 360.0f);
    // v is u turned by 90 degrees, which keeps the piece a true rectangle at every angle.
    const eng::Vec2 u(std::cos(angle), std::sin(angle)), v(-u.y, u.x);
    const eng::Vec2 corners[4] = {at - u * half.x - v * half.y, at + u * half.x - v * half.y,
                                  at + u * half.x + v * half.y, at - u * half.x + v * half.y};
    eng::Vertex2D quad[4];
    const eng::Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) quad[i] = eng::Vertex2D{corners[i], uvs[i], c};
    list.AddQuad(quad);
  }
}

}  // namespace Tolvik::UI
