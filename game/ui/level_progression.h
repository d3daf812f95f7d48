// The in-game progress bar and level label: the bar starts full at each level and loses a step for
// every titan removed from the battle; the label shows the 1-based level number.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Slider;
class Text;
}

namespace Tolvik::UI {

class LevelProgression : public eng::Behaviour {
 public:
  static inline eng::Ref<LevelProgression> levelProgression;

  int currCountTitan = 0;  // titans removed since the bar was reset
  int CountTitanWave = 0;  // titans in the level
  eng::Ref<eng::Slider> progressionSlider;
  eng::Ref<eng::Text> currentLevelLabel;

  // Full bar and the level's number; called at every level start.
  void SetDistance();

  static void ResetStatics() { levelProgression.Reset(); }

  void Awake() override;
  void Update() override;

 private:
  bool updateDistance = false;
};

}  // namespace Tolvik::UI
