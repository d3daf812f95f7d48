// Size of the screen the game draws to, in pixels; set by the platform (or the headless loop).
#pragma once

namespace eng {

struct Screen {
  static inline int width = 450;
  static inline int height = 800;
  static inline float dpi = 160.0f;
};

}  // namespace eng
