// Pictures of the result windows drawn in code: a five-pointed star, a coin and a rounded panel,
// white so that an image's colour tints them, with smooth edges.
#pragma once
#include <memory>

#include "engine/render/sprite.h"

namespace Tolvik::UI {

std::shared_ptr<eng::Sprite> StarSprite();
std::shared_ptr<eng::Sprite> CoinSprite();
std::shared_ptr<eng::Sprite> RoundedPanelSprite();

}  // namespace Tolvik::UI
