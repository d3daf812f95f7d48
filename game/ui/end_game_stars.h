// One star of the win window: pops in with a bounce after its delay, then sparks and gives a
// light haptic pulse; reset hides it at once.
#pragma once
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"

namespace Tolvik::UI {

struct EndGameStars {
  eng::Ref<eng::ParticleSystem> sparkParticle;
  eng::Ref<eng::Image> coloredStarImage;  // the filled star; its object's scale is animated
  float showDuration = 0.5f;
  float showDelay = 0.5f;

  void ShowStar();
  void ResetStar();
};

}  // namespace Tolvik::UI
