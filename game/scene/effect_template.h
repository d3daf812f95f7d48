// Effect templates: short particle bursts (sparks, dust, explosions) built from an effect's
// content values.
#pragma once
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"
#include "game/content/kinds.h"

namespace Tolvik::Level {

// A burst that plays as soon as it is created, or, with `playOnCreate` false, waits to be told
// to play (an effect moved to each impact and replayed).
eng::Template MakeEffectTemplate(const EffectData& effect, bool playOnCreate = true);

// A soft round glow under `parent` that shows only when told: each Emit(1) is one flash of
// `seconds`, drawn additively and fading out as it shrinks a little.
eng::ParticleSystem& AddGlow(eng::Scene& scene, eng::Transform& parent, const eng::Color& color, float size, float seconds,
                             eng::ParticleSimulationSpace space);

}  // namespace Tolvik::Level
