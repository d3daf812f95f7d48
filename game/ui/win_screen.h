// The level-complete window: reports the win, shows the level just won and the balance, pops in
// three stars with confetti, runs the weapon-unlock bar, and offers the claim button that grants
// the fixed reward, saves and moves on to the next level.
#pragma once
#include <functional>
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/canvas_group_window.h"
#include "game/ui/end_game_stars.h"

namespace Tolvik::UI {

class WinScreen : public CanvasGroupWindow {
 public:
  std::vector<EndGameStars> endGameStars;  // in display order; starsCollected + 1 of them show
  eng::Ref<eng::Button> claimButton;
  eng::Ref<eng::Text> completedLevelLabel;
  eng::Ref<eng::Text> earningsMoneyCount;  // always a whole number; the count starts from it
  eng::Ref<eng::Text> ProgressPercent;
  eng::Ref<eng::Image> ImageProgress;   // the next weapon's picture, set by the level loader
  eng::Ref<eng::Image> SliderProgress;  // filled 0..1 by the weapon-unlock progress
  eng::Ref<eng::ParticleSystem> confettiParticles;
  // "+500" beside the balance: pops in once the balance is shown, and the balance then counts up
  // by the reward, to what the claim will make it. Optional.
  eng::Ref<eng::Text> rewardLabel;

  // Set by the level loader on every load: true when no further weapon remains to unlock.
  static bool StopProgressWeapon() { return stopProgressWeapon_; }
  static void SetStopProgressWeapon(bool value) { stopProgressWeapon_ = value; }
  static void ResetStatics() { stopProgressWeapon_ = false; }

  // The reward of a won level, whatever the level.
  static constexpr int kWinReward = 500;

  void Awake() override;
  void ShowWindow(std::function<void()> onCompleted = {}) override;
  using CanvasGroupWindow::HideWindow;
  void HideWindow() override;

  void ShowEndGameStars();
  void ClaimCoins();
  void SetEarnings(int moneyValue, float multiplier);

 private:
  static inline bool stopProgressWeapon_ = false;

  void OnShown();
  void OnClaim();
  void StartWeaponProgress();
  void ShowReward(int balance);
};

}  // namespace Tolvik::UI
