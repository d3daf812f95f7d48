// The level-failed window: reports the failure, shows the level being played, counts up the money
// picked up on it, and offers the claim button that grants that money, saves it, and replays the
// same level.
#pragma once
#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/canvas_group_window.h"

namespace Tolvik::UI {

class LoseScreen : public CanvasGroupWindow {
 public:
  eng::Ref<eng::Button> claimButton;
  eng::Ref<eng::Text> failedLevelLabel;
  eng::Ref<eng::Text> earningsMoneyCount;  // always a whole number; the count starts from it

  void Awake() override;
  void ShowWindow(std::function<void()> onCompleted = {}) override;
  using CanvasGroupWindow::HideWindow;
  void HideWindow() override;

  void ClaimCoins();
  void SetEarnings(int moneyValue, float multiplier);

 private:
  void OnShown();
  void OnClaim();
};

}  // namespace Tolvik::UI
