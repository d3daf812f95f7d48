// Asks the running application to end (the pause window's Quit); the run loops end after the
// frame in which it was asked.
#pragma once

namespace eng {

struct Application {
  static inline bool quitRequested = false;
  static void Quit() { quitRequested = true; }
  // Whether the game may offer to end itself: a desktop program may; a phone app and a web page
  // are left by the system's own means.
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
  static constexpr bool canQuit = false;
#else
  static constexpr bool canQuit = true;
#endif
};

}  // namespace eng
