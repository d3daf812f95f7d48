/*
 * Sends each haptic request through Play, which drops it, records it or passes it to SDL according
 * to the mode in one shared State. UseDevice, UseQuiet and UseRecorder pick the mode and call
 * Close first, so a device from an earlier choice is not left open. Until one of them runs,
 * requests are dropped, because the mode starts as Quiet.
 */
#include "engine/platform/haptics.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"

namespace eng {

namespace {

enum class Mode { Quiet, Device, Recorder };

struct State {
  Mode mode = Mode::Quiet;
  std::vector<HapticEvent> record;
  SDL_Haptic* haptic = nullptr;
  SDL_GameController* controller = nullptr;
};
State& state() {
  static State s;
  return s;
}

void Close() {
  State& s = state();
  if (s.haptic) SDL_HapticClose(s.haptic);
  if (s.controller) SDL_GameControllerClose(s.controller);
  // UseDevice leaves the subsystems initialised only when it opened something, so an open handle
  // means one matching quit is due. Calling Close again does nothing.
  if (s.haptic || s.controller) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
  s.haptic = nullptr;
  s.controller = nullptr;
}

void Play(HapticKind kind, float strength, int ms) {
  State& s = state();
  switch (s.mode) {
    case Mode::Quiet: return;
    case Mode::Recorder: s.record.push_back({kind, ms}); return;
    case Mode::Device:
      if (s.haptic) {
        SDL_HapticRumblePlay(s.haptic, strength, static_cast<Uint32>(ms));
      } else if (s.controller) {
        // Scales strength from 0..1 to SDL's 16-bit motor range: 0.3 becomes 19660.
        const auto level = static_cast<Uint16>(strength * 65535.0f);
        SDL_GameControllerRumble(s.controller, level, level, static_cast<Uint32>(ms));
      }
      return;
  }
}

}  // namespace

void Haptics::Light() { Play(HapticKind::Light, 0.3f, 20); }
void Haptics::Success() { Play(HapticKind::Success, 0.6f, 60); }
void Haptics::Failure() { Play(HapticKind::Failure, 1.0f, 120); }
void Haptics::Vibrate(int milliseconds) {
  if (milliseconds > 0) Play(HapticKind::Vibrate, 0.7f, milliseconds);
}

void Haptics::UseDevice() {
  Close();
  State& s = state();
  s.mode = Mode::Device;
  // The mode stays Device without a handle, and Play then does nothing.
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) return;
  for (int i = 0; i < SDL_NumHaptics() && !s.haptic; ++i) {
    s.haptic = SDL_HapticOpen(i);
    // A device that cannot rumble is closed again so the loop goes on to the next one.
    if (s.haptic && SDL_HapticRumbleInit(s.haptic) != 0) {
      SDL_HapticClose(s.haptic);
      s.haptic = nullptr;
    }
  }
  for (int i = 0; i < SDL_NumJoysticks() && !s.haptic && !s.controller; ++i)
    if (SDL_IsGameController(i)) s.controller = SDL_GameControllerOpen(i);
  if (s.haptic)
    Log(std::string("Haptics: playing on ") + SDL_HapticName(0));
  else if (!s.controller)
    SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
}

void Haptics::UseQuiet() {
  Close();
  state().mode = Mode::Quiet;
}

void Haptics::UseRecorder() {
  Close();
  state().mode = Mode::Recorder;
  state().record.clear();
}

const std::vector<HapticEvent>& Haptics::recorded() { return state().record; }

void Haptics::Shutdown() {
  Close();
  // A recorder stays active, so its record can still be read and added to after shutdown.
  if (state().mode == Mode::Device) state().mode = Mode::Quiet;
}

}  // namespace eng
