// The flash where a shot strikes a titan: one soft round glow at the point of impact, a fraction
// of the titan's width across and gone in a few hundredths of a second, so neither the target nor
// the crosshair is lost behind it.
#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace eng {
class ParticleSystem;
}

class HitFlash : public eng::Behaviour {
 public:
  eng::Ref<eng::ParticleSystem> glow;  // in world space; one particle is one flash
  float size = 0.7f;                   // across, world units

  void Flash(const eng::Vec3& point);
};
