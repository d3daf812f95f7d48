// The sound of an effect, played once where and when the effect is made (a hit, a blast).
#pragma once
#include "engine/audio/audio.h"
#include "engine/core/component.h"

class EffectSound : public eng::Behaviour {
 public:
  eng::SoundId sound = eng::kNoSound;
  float volume = 1.0f;
  void Start() override { eng::Audio::Play(sound, volume); }
};
