/*
 * Routes each switch to the settings store and to a live holder, which is the audio service or
 * StaticManager. The getters read the live holder, so after a muted Load sound and music report
 * off while their stored values may still be on.
 */
#include "game/state/game_settings.h"

#include "engine/audio/audio.h"
#include "engine/storage/settings.h"
#include "game/state/static_manager.h"

namespace Tolvik::Utils {

namespace {

bool Stored(const char* key) { return eng::Settings::GetInt(key, 1) != 0; }

}  // namespace

void GameSettings::Load(bool mute) {
  eng::Audio::SetSoundOn(!mute && Stored(kSoundKey));
  eng::Audio::SetMusicOn(!mute && Stored(kMusicKey));
  // Vibration is not affected by mute.
  StaticManager::vibrationEnabled = Stored(kVibrationKey);
}

bool GameSettings::sound() { return eng::Audio::soundOn(); }
bool GameSettings::music() { return eng::Audio::musicOn(); }
bool GameSettings::vibration() { return StaticManager::vibrationEnabled; }

void GameSettings::SetSound(bool on) {
  eng::Settings::SetInt(kSoundKey, on ? 1 : 0);
  eng::Audio::SetSoundOn(on);
}

void GameSettings::SetMusic(bool on) {
  eng::Settings::SetInt(kMusicKey, on ? 1 : 0);
  eng::Audio::SetMusicOn(on);
}

void GameSettings::SetVibration(bool on) {
  eng::Settings::SetInt(kVibrationKey, on ? 1 : 0);
  StaticManager::vibrationEnabled = on;
}

}  // namespace Tolvik::Utils
