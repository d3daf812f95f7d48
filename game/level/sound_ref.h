// A sound that content names by its file in assets/sounds ("shot_pistol.wav"), with the file's
// bytes as the content read them. The scene loads it into the audio service when it is built;
// `id` then plays it (kNoSound: nothing named or loaded).
#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio.h"

namespace Tolvik::Level {

struct SoundRef {
  std::string name;
  std::shared_ptr<const std::string> bytes;
  eng::SoundId id = eng::kNoSound;
};

}  // namespace Tolvik::Level
