// Art of the drawing phase, made from outlines and pixels when the scene is built: the hint hand,
// the button icons, the ink drop of the gauge and the graph-paper backdrop.
#pragma once
#include <memory>

#include "engine/render/sprite.h"

namespace DrawingArt {

// A hand with its index finger up, or down; the fingertip is the sprite's pivot.
std::shared_ptr<eng::Sprite> PointingHand(bool down = false);
// White icons for the confirm (tick) and clear (cross) buttons.
std::shared_ptr<eng::Sprite> TickIcon();
std::shared_ptr<eng::Sprite> CrossIcon();
// A drop of ink in front of the ink gauge.
std::shared_ptr<eng::Sprite> InkDrop();
// Light squared paper, `widthUnits` x `heightUnits` world units.
std::shared_ptr<eng::Sprite> GraphPaper(float widthUnits, float heightUnits);

}  // namespace DrawingArt
