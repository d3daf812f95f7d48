// The money count of the win and lose windows: from the number the label shows to the earnings,
// which also become the level's collected money.
#pragma once
#include "engine/core/component.h"

namespace eng {
class Text;
}

namespace Tolvik::UI {

// The player's balance (0 before the game state exists).
int Balance();

// Earnings are moneyValue, times the multiplier when it is above 1. They are stored as the
// level's collected money at once (no change event) and counted up on `label` over 0.3 s after
// `delay`.
void CountEarnings(eng::Component& owner, eng::Text& label, int moneyValue, float multiplier, float delay);

}  // namespace Tolvik::UI
