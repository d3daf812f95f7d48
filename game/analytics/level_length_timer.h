// Counts the whole seconds of game time since the last level start; the analytics layer reports
// the count as the level's length when the level is won or lost.
#pragma once
#include "engine/core/component.h"

namespace Tolvik::Scripts::Tolvalytics {

class LevelLengthTimer : public eng::Behaviour {
 public:
  static inline float Value = 0.0f;

  void OnEnable() override;
  void OnDisable() override;
  void OnLevelStart();
  void OnLevelFinish();

 private:
  eng::Sequence Count();
};

}  // namespace Tolvik::Scripts::Tolvalytics
