/*
 * Forwards sound ids to the audio service and picks the music each frame from the battle state.
 */
#include "game/state/game_sounds.h"

#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "game/battle/battle_manager.h"

namespace Tolvik::Utils {

void GameSounds::Play(const Tolvik::Level::SoundRef& sound, float volume) { eng::Audio::Play(sound.id, volume); }

void GameSounds::PlayInterface(const Tolvik::Level::SoundRef& sound) {
  eng::Audio::Play(sound.id, 1.0f, eng::SoundGroup::Interface);
}

void SoundDirector::Update() {
  // Unscaled time keeps the audio clock running while game time is slowed or stopped.
  eng::Audio::Update(eng::Time::unscaledDeltaTime);
  const Tolvik::Level::SoundRef& track = BattleManager::IsBattle() ? GameSounds::sounds.musicBattle : GameSounds::sounds.musicDrawing;
  eng::Audio::PlayMusic(track.id, crossFade);
}

}  // namespace Tolvik::Utils
