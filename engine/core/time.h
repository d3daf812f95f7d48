// Game clock of the running scene, and the frame-rate settings the windowed loop honours.
#pragma once

namespace eng {

struct Time {
  static inline float deltaTime = 0.0f;          // scaled frame time
  static inline float unscaledDeltaTime = 0.0f;  // real frame time
  static inline float time = 0.0f;               // scaled seconds since the scene started
  static inline double timeAsDouble = 0.0;
  static inline float unscaledTime = 0.0f;
  static inline double unscaledTimeAsDouble = 0.0;
  static inline float timeScale = 1.0f;
  static inline int frameCount = 0;
  static inline float fixedDeltaTime = 0.02f;
  static inline float maximumDeltaTime = 0.1f;

  // Frame-rate settings: 0 = no vertical sync; targetFrameRate <= 0 = unlimited.
  static inline int vSyncCount = 1;
  static inline int targetFrameRate = -1;

  static void Reset();
};

}  // namespace eng
