/*
 * Plays a star's entrance: the image scales up to 1, and the end of that tween sets off the spark
 * and the vibration. ResetStar has to come first, since a star already at full scale has nothing
 * to grow.
 */
#include "game/ui/end_game_stars.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "game/state/static_manager.h"

namespace Tolvik::UI {

void EndGameStars::ShowStar() {
  if (!coloredStarImage) return;
  eng::Tweens::DoScale(coloredStarImage->transform(), 1.0f, showDuration)
      .SetDelay(showDelay)
      .SetEase(eng::Ease::OutBounce)
      .OnComplete([spark = sparkParticle] {
        if (spark) spark->Play();
        Tolvik::Utils::StaticManager::LightVibrate();
      });
}

void EndGameStars::ResetStar() {
  if (coloredStarImage) coloredStarImage->transform().SetLocalScale(eng::Vec3(0.0f));
}

}  // namespace Tolvik::UI
