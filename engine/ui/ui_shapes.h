// Procedural sprites for the flat look of the game's screens: rounded rectangles to draw as sliced
// images of any size (panels, buttons, bars) and discs. Anti-aliased white, tinted by the image
// colour; made once per size and shared.
#pragma once
#include <memory>

#include "engine/render/sprite.h"

namespace eng {

// Corners of `radius` pixels; its border is set so a sliced image keeps the corners round.
std::shared_ptr<Sprite> RoundedRectSprite(int radius);
std::shared_ptr<Sprite> DiscSprite(int diameter);

}  // namespace eng
