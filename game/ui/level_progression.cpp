/*
 * Shows the titans left as a bar. The battle must set CountTitanWave before SetDistance, which
 * takes the slider's maximum from it; Update then redraws the bar from currCountTitan.
 */
#include "game/ui/level_progression.h"

#include <string>

#include "game/state/static_manager.h"

namespace Tolvik::UI {

void LevelProgression::Awake() { levelProgression = this; }

void LevelProgression::SetDistance() {
  if (progressionSlider) progressionSlider->SetMaxValue(static_cast<float>(CountTitanWave));
  currCountTitan = 0;
  if (progressionSlider) progressionSlider->SetValue(progressionSlider->maxValue());
  // levelID counts from 0, so level 0 reads as "1".
  if (currentLevelLabel)
    currentLevelLabel->text = std::to_string(static_cast<long long>(Tolvik::Utils::StaticManager::levelID) + 1);
  updateDistance = true;
}

void LevelProgression::Update() {
  if (!updateDistance || !progressionSlider) return;
  // With 10 titans and 3 removed the bar stands at 7.
  progressionSlider->SetValue(progressionSlider->maxValue() - static_cast<float>(currCountTitan));
}

}  // namespace Tolvik::UI
