// Projectile templates: a small fast bullet drawn as a glowing tracer, or a heavier grenade that
// arcs under gravity, each with its rigid body, collider and impact effect; bullets raise puffs
// from the scene's one emitter where they strike the ground or scenery.
#pragma once
#include "engine/core/scene.h"
#include "game/content/kinds.h"

namespace eng {
class ParticleSystem;
}

namespace Tolvik::Level {

eng::Template MakeProjectileTemplate(const ProjectileKind& kind, const eng::Template& effectContact,
                                     eng::ParticleSystem* groundPuffs);

}  // namespace Tolvik::Level
