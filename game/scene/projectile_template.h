// Projectile templates: a small fast bullet or a heavier grenade that arcs under gravity, each a
// flat-shaded ball with its rigid body, collider and impact effect.
#pragma once
#include "engine/core/scene.h"
#include "game/content/kinds.h"

namespace Tolvik::Level {

eng::Template MakeProjectileTemplate(const ProjectileKind& kind, const eng::Template& effectContact);

}  // namespace Tolvik::Level
