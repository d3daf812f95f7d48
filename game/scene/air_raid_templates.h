// The bomber and bomb templates of the air strike.
#pragma once
#include "engine/core/scene.h"
#include "game/content/battle_tuning.h"

namespace Tolvik::Level {

eng::Template MakeBombTemplate(const AirRaidTuning& tuning, const eng::Template& explosion);
eng::Template MakeBomberTemplate(const AirRaidTuning& tuning, const eng::Template& bomb);

}  // namespace Tolvik::Level
