// The contents of the win and lose windows and the money counters of the play screens, laid out
// in reference pixels of the 720 x 1280 canvas.
#pragma once
#include "engine/core/scene.h"

namespace Tolvik::UI {
class WinScreen;
class LoseScreen;
}  // namespace Tolvik::UI

namespace Tolvik::Level {

void FillWinScreen(eng::Scene& scene, Tolvik::UI::WinScreen& win);
void FillLoseScreen(eng::Scene& scene, Tolvik::UI::LoseScreen& lose);
// A pill with a coin and a counter of the balance, or of the money collected on the level.
void AddMoneyCounter(eng::Scene& scene, eng::GameObject& window, bool collectedOnLevel, eng::Vec2 anchor,
                     eng::Vec2 position);

}  // namespace Tolvik::Level
