// Haptics: short vibrations for game feedback. The windowed game plays them on an SDL haptic
// device or a controller's rumble when one exists and stays quiet otherwise; tests switch to the
// recorder and read back what was asked for.
#pragma once
#include <vector>

namespace eng {

enum class HapticKind { Light, Success, Failure, Vibrate };

struct HapticEvent {
  HapticKind kind;
  int milliseconds;  // length played (patterns have their own)
};

struct Haptics {
  static void Light();
  static void Success();
  static void Failure();
  // A plain vibration; a length of zero or less does nothing.
  static void Vibrate(int milliseconds);

  // Where the calls go: the first device found (else nowhere), nowhere, or the recorder.
  static void UseDevice();
  static void UseQuiet();
  // Starts recording with an empty record.
  static void UseRecorder();
  static const std::vector<HapticEvent>& recorded();
  // Closes the device, if one is open (the run loop does this at the end).
  static void Shutdown();
};

}  // namespace eng
