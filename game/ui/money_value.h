// A money counter label: shows the player's balance or the money collected on the running level,
// and counts to the new amount whenever the game state reports a money change.
#pragma once
#include "engine/core/component.h"
#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/text.h"

namespace Tolvik::UI {

class MoneyValue : public eng::Behaviour {
 public:
  bool collectedOnLevel = false;  // false: the balance; true: the level's collected money
  eng::Ref<eng::Text> MoneyText;

  void Start() override;
  void SetMoneyValue();
  void Restart();

  int currentMoney() const { return currentMoney_; }

  static constexpr float kCountSeconds = 0.6f;

 private:
  int SourceAmount() const;
  void Write();

  int currentMoney_ = 0;
  // Counts still running; a restart of the level counter stops them, so a count started by the
  // last claim cannot write the old amount over the fresh "0".
  std::vector<eng::Tween> counts_;
};

}  // namespace Tolvik::UI
