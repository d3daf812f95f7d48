// A sound that content names by its file in assets/sounds ("shot_pistol.wav"). The scene loads it
// into the audio service when it is built; `id` then plays it (kNoSound: nothing named or loaded).
#pragma once
#include <string>

#include "engine/audio/audio.h"

namespace Tolvik::Level {

struct SoundRef {
  std::string name;
  eng::SoundId id = eng::kNoSound;
};

}  // namespace Tolvik::Level
