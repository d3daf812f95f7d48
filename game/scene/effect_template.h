// Effect templates: short particle bursts (sparks, dust, explosions) built from an effect's
// content values.
#pragma once
#include "engine/core/scene.h"
#include "game/content/kinds.h"

namespace Tolvik::Level {

// A burst that plays as soon as it is created, or, with `playOnCreate` false, waits to be told
// to play (an effect moved to each impact and replayed).
eng::Template MakeEffectTemplate(const EffectData& effect, bool playOnCreate = true);

}  // namespace Tolvik::Level
