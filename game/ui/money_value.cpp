#include "game/ui/money_value.h"

#include <string>

#include "engine/tween/tweens.h"
#include "game/state/static_manager.h"
#include "game/ui/earnings.h"

namespace Tolvik::UI {

using Tolvik::Utils::GameStatus;
using Tolvik::Utils::StaticManager;

void MoneyValue::Start() {
  StaticManager::onValueChange.Add(*this, &MoneyValue::SetMoneyValue);
  StaticManager::onRestart.Add(*this, &MoneyValue::Restart);
  currentMoney_ = SourceAmount();
  Write();
}

int MoneyValue::SourceAmount() const { return collectedOnLevel ? StaticManager::moneyCollectedOnLevel : Balance(); }

void MoneyValue::Write() {
  if (MoneyText) MoneyText->text = std::to_string(currentMoney_);
}

void MoneyValue::SetMoneyValue() {
  if (collectedOnLevel && StaticManager::instance && StaticManager::instance->gameStatus == GameStatus::Menu) return;
  // Counts run side by side: a change during a count starts another, and each writes the label.
  std::erase_if(counts_, [](const eng::Tween& t) { return !t.IsActive(); });
  counts_.push_back(eng::Tweens::To(
                        *this, [this] { return currentMoney_; }, [this](int money) { currentMoney_ = money; },
                        SourceAmount(), kCountSeconds)
                        .OnUpdate([this] { Write(); }));
}

void MoneyValue::Restart() {
  currentMoney_ = 0;
  if (!collectedOnLevel) return;  // a balance count in flight still ends on the balance
  for (eng::Tween& count : counts_) count.Kill();
  counts_.clear();
  Write();
}

}  // namespace Tolvik::UI
