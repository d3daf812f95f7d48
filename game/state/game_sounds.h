// The scene's own sounds (the drawing, the air strike, money, the result windows, the music), as
// loaded when the scene was built, for the components that play them; and the component that
// keeps the audio service running: music for the phase of play and the service's clock.
#pragma once
#include "engine/core/component.h"
#include "game/content/scene_tuning.h"

namespace Tolvik::Utils {

struct GameSounds {
  static inline Tolvik::Level::SceneSounds sounds;
  static void Play(const Tolvik::Level::SoundRef& sound, float volume = 1.0f);
  static void PlayInterface(const Tolvik::Level::SoundRef& sound);
  static void ResetStatics() { sounds = {}; }
};

// Calm music while drawing, driving music in battle; advances the audio service every frame on
// real time.
class SoundDirector : public eng::Behaviour {
 public:
  float crossFade = 1.5f;  // seconds
  void Update() override;
};

}  // namespace Tolvik::Utils
