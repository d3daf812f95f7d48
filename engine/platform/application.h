// Asks the running application to end (the pause window's Quit); the run loops end after the
// frame in which it was asked.
#pragma once

namespace eng {

struct Application {
  static inline bool quitRequested = false;
  static void Quit() { quitRequested = true; }
};

}  // namespace eng
