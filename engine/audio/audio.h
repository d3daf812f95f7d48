// Audio: the game's sound effects, loops and music. The windowed game plays them through an SDL
// mixer device; headless runs and tests open no device and keep a record of what would have
// played. One-shots vary a little in pitch and volume (from the audio's own random stream, never
// the game's), each sound has a cap on voices playing at once, and music loops and cross-fades.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A loaded sound; -1 is no sound (calls with it do nothing).
using SoundId = int;
inline constexpr SoundId kNoSound = -1;

// Game sounds stop while the game is paused; interface sounds (button clicks) still play.
enum class SoundGroup { Game, Interface };

struct SoundEvent {
  enum class Kind { OneShot, LoopStart, LoopStop, Music };
  Kind kind = Kind::OneShot;
  std::string sound;  // file name, without folder
  float volume = 1.0f;
  float pitch = 1.0f;
};

struct Audio {
  // Where sounds go: the default audio device (false, with a log line, when it cannot be opened;
  // sounds then go nowhere), or the recorder (no device). Both forget loaded sounds.
  static bool UseDevice();
  static void UseRecorder();
  static const std::vector<SoundEvent>& recorded();
  static void ClearRecord();
  // Closes the device, if one is open.
  static void Shutdown();

  // Why the bytes of a sound file cannot be played (not a WAV sound, or an empty one), or nothing.
  static std::optional<std::string> CheckSound(std::string_view bytes);
  // Loads a sound once per name (its file name); `maxVoices` (at least 1) caps its copies playing
  // at once, the oldest making way for a new one. kNoSound, with a log line, when it cannot be read.
  static SoundId Load(const std::string& name, std::string_view bytes, int maxVoices = 4);

  static void Play(SoundId sound, float volume = 1.0f, SoundGroup group = SoundGroup::Game);
  // A looping game sound until stopped; returns its handle (0: nothing started).
  static int StartLoop(SoundId sound, float volume = 1.0f);
  static void StopLoop(int handle);
  // Music loops; a new track cross-fades from the one playing over `fadeSeconds`.
  static void PlayMusic(SoundId track, float fadeSeconds = 1.0f);
  static SoundId music();
  // Copies of `sound` playing now (loops included).
  static int voicesPlaying(SoundId sound);

  // Volumes from 0 to 1; what is heard is master times effects (or music).
  static void SetMasterVolume(float v);
  static void SetEffectsVolume(float v);
  static void SetMusicVolume(float v);
  // The player's switches: sound off silences effects and loops, music off the music.
  static void SetSoundOn(bool on);
  static void SetMusicOn(bool on);
  static bool soundOn();
  static bool musicOn();
  // The application went away (everything pauses) or the game was paused (game sounds pause).
  static void SetApplicationPaused(bool paused);
  static void SetGamePaused(bool paused);

  // Once a frame with real (unscaled) time: ages voices and runs the music's cross-fade.
  static void Update(float unscaledSeconds);
};

}  // namespace eng
