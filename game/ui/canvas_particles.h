// Particle effects inside a UI canvas (confetti, star sparks): a particle system that the 3D pass
// leaves alone, and the graphic that draws its particles as small spinning pieces in reference
// pixels around its element's centre, under the window's fade.
#pragma once
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/ui/graphic.h"

namespace Tolvik::UI {

class CanvasParticleSystem : public eng::ParticleSystem {
 public:
  void Collect(eng::FrameBuilder&) override {}
};

class CanvasParticles : public eng::Graphic {
 public:
  // Each piece takes one of these colours (tinted by the particle's colour over life); empty: the
  // particle's own colour.
  std::vector<eng::Color> palette;
  float aspect = 1.0f;     // piece width / height: 1 for sparks, less for confetti strips
  float spinSpeed = 0.0f;  // degrees per second at most; each piece spins its own way

  CanvasParticles() { raycastTarget = false; }
  void Draw(const eng::UiNode& node, eng::DrawList2D& list) override;
};

}  // namespace Tolvik::UI
