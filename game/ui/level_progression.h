// The in-game progress bar and level label: the bar starts full when a level starts and loses one
// step for each titan removed from the battle; the label shows the level being played.
#pragma once
#include "engine/core/component.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace Tolvik::UI {

class LevelProgression : public eng::Behaviour {
 public:
  int currCountTitan = 0;  // titans removed since the last SetDistance; counted by the battle
  int CountTitanWave = 0;  // titans of the level; set by the battle
  eng::Ref<eng::Slider> progressionSlider;
  eng::Ref<eng::Text> currentLevelLabel;

  static inline eng::Ref<LevelProgression> levelProgression;

  void Awake() override;
  void Update() override;
  // A level starts: full bar, level label, and refreshing from now on.
  void SetDistance();

  static void ResetStatics() { levelProgression.Reset(); }

 private:
  bool updateDistance = false;
};

}  // namespace Tolvik::UI
