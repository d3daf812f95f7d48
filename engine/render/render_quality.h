// How finely the 3D view is drawn: multisampling (off, 2 or 4 samples) and a render scale (the
// share of the screen's pixels the frame is drawn at, 0.5 to 1.0, shown scaled up with linear
// filtering). The player's choice is kept in the settings store.
#pragma once

namespace eng {

struct RenderQuality {
  // Chosen by cost on a CPU rasteriser (bench_render, a heavy battle): there 2 and 4 samples
  // cost alike, about 2.7 times no multisampling, and the cost follows the pixels drawn. No
  // multisampling at 0.75 scale draws 1080 x 1920 in about 70% of the time that 4 samples at 0.5
  // take and under a quarter of 4 samples at full scale, and looks sharper than the former.
  static constexpr int kDefaultMsaa = 0;
  static constexpr float kDefaultScale = 0.75f;
  static constexpr float kMinScale = 0.5f;
  static constexpr const char* kMsaaKey = "renderMsaa";
  static constexpr const char* kScaleKey = "renderScalePercent";

  // Until Load, frames are drawn at full scale (tests, tools).
  static inline int msaa = kDefaultMsaa;
  static inline float scale = 1.0f;

  // Reads the stored choice, or the defaults; a stored value out of range falls back to them.
  static void Load();
  // Sets and stores the choice: samples round down to 0, 2 or 4, the scale is clamped.
  static void Set(int samples, float renderScale);

  static int ValidMsaa(int samples) { return samples >= 4 ? 4 : samples >= 2 ? 2 : 0; }
  // The pixels a frame of `screen` pixels is drawn at (at least one).
  static int Scaled(int screen);
};

}  // namespace eng
