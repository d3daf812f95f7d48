// The player's switches for sound, music and vibration: stored in the settings store, applied to
// the audio service and the game state's vibration gate at start and on every change. A muted run
// starts with sound and music off without storing that.
#pragma once

namespace Tolvik::Utils {

struct GameSettings {
  static constexpr const char* kSoundKey = "Settings.sound";
  static constexpr const char* kMusicKey = "Settings.music";
  static constexpr const char* kVibrationKey = "Settings.vibration";

  // Reads the stored switches (on when never stored) and applies them; `mute` turns sound and
  // music off for this run only.
  static void Load(bool mute);
  static bool sound();
  static bool music();
  static bool vibration();
  // Store the switch and apply it.
  static void SetSound(bool on);
  static void SetMusic(bool on);
  static void SetVibration(bool on);
};

}  // namespace Tolvik::Utils
