// The drawing tutorial: on the first levels a hand traces the weapon's outline until the first
// press. The level loader activates its object.
#pragma once
#include "engine/core/component.h"

class Learn : public eng::Behaviour {};
