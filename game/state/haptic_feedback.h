// The haptic patterns the game state plays, over the platform's haptics.
#pragma once
#if __has_include("engine/platform/haptics.h")
#include "engine/platform/haptics.h"
#define INK_HAVE_HAPTICS 1
#endif

namespace Tolvik::Utils {

struct HapticFeedback {
#ifdef INK_HAVE_HAPTICS
  static void Light() { eng::Haptics::Light(); }
  static void Success() { eng::Haptics::Success(); }
  static void Failure() { eng::Haptics::Failure(); }
  static void Vibrate(int milliseconds) { eng::Haptics::Vibrate(milliseconds); }
#else
  static void Light() {}
  static void Success() {}
  static void Failure() {}
  static void Vibrate(int) {}
#endif
};

}  // namespace Tolvik::Utils
