/*
 * Works out a result window's earnings, stores them in StaticManager at once and lets a tween
 * catch the label up. A claim reads the stored amount, so it need not wait for the count.
 */
#include "game/ui/earnings.h"

#include <string>

#include "engine/ui/text.h"
#include "game/state/static_manager.h"
#include "game/ui/counting_label.h"

namespace Tolvik::UI {

using Tolvik::Utils::StaticManager;

int Balance() { return StaticManager::instance ? StaticManager::instance->playerData.money() : 0; }

void CountEarnings(eng::Component& owner, eng::Text& label, int moneyValue, float multiplier, float delay) {
  const float start = static_cast<float>(LabelNumber(label));
  // 50 at 1.5 gives 75, but 50 at 0.5 stays 50.
  const float target = multiplier > 1.0f ? static_cast<float>(moneyValue) * multiplier : static_cast<float>(moneyValue);
  StaticManager::moneyCollectedOnLevel = TruncatedWholeNumber(target);
  CountWholeNumbers(owner, start, target, 0.3f, [ref = eng::Ref<eng::Text>(&label)](int money) {
    if (ref) ref->text = std::to_string(money);
  }).SetDelay(delay);
}

}  // namespace Tolvik::UI
