// Titan templates: procedural jointed giants built from a titan kind (height, colour, body type),
// with their walk and idle motion, health bar, impact effect and, for whole characters, the
// ragdoll copy they fall as.
#pragma once
#include "engine/core/scene.h"
#include "game/content/kinds.h"

namespace Tolvik::Level {

struct EffectData;

eng::Template MakeTitanTemplate(const TitanKind& kind, const EffectData& impact);

}  // namespace Tolvik::Level
