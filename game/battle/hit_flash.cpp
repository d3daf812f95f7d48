/*
 * Reuses one particle system, moved to the hit before it emits.
 */
#include "game/battle/hit_flash.h"

#include "engine/render/particle_system.h"

void HitFlash::Flash(const eng::Vec3& point) {
  if (!glow) return;
  glow->transform().SetPosition(point);
  glow->startSize = size;
  glow->Emit(1);
}
