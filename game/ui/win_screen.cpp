/*
 * Opening the window fills in the labels, and the base class then runs OnShown(), which starts the
 * stars, the counting and the button. The animations are staggered by delays added to fadeTime,
 * and they change only what is displayed. The money itself is granted in OnClaim(), which also
 * saves, loads the next level and hands over to UIManager. Hiding shrinks the animated parts again
 * so that the next win can pop them in.
 */
#include "game/ui/win_screen.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "game/analytics/tolvalytics_manager.h"
#include "game/state/game_sounds.h"
#include "game/state/saturating.h"
#include "game/state/static_manager.h"
#include "game/ui/counting_label.h"
#include "game/ui/earnings.h"
#include "game/ui/ui_manager.h"

namespace Tolvik::UI {

using Tolvik::Utils::StaticManager;

void WinScreen::Awake() {
  if (claimButton) claimButton->onClick.Add(*this, &WinScreen::OnClaim);
}

void WinScreen::ShowWindow(std::function<void()>) {
  // Holds the reward from the moment the window opens until OnClaim() clears it and pays it out.
  StaticManager::unclaimedWinReward = kWinReward;
  Tolvik::Scripts::Tolvalytics::TolvalyticsManager::LevelWin(0);
  if (earningsMoneyCount) earningsMoneyCount->text = std::to_string(Balance());
  if (completedLevelLabel)
    completedLevelLabel->text = "LEVEL " + std::to_string(StaticManager::levelID) + "\n COMPLETED";
  CanvasGroupWindow::ShowWindow([this] { OnShown(); });
}

void WinScreen::OnShown() {
  ShowEndGameStars();
  ClaimCoins();
  StaticManager::SuccessVibrate();
  if (claimButton) claimButton->interactable = true;
}

void WinScreen::ShowEndGameStars() {
  // starsCollected is the index of the last star, not a count: 2 shows stars 0, 1 and 2, and -1
  // shows none and plays no confetti.
  const int last = StaticManager::starsCollected;
  if (last >= static_cast<int>(endGameStars.size()))
    eng::LogError("WinScreen: " + std::to_string(last + 1) + " stars to show but " +
                  std::to_string(endGameStars.size()) + " configured");
  for (int i = 0; i <= last; ++i) {
    // With too few stars configured the missing ones are skipped, but the loop still reaches the
    // last index, so the confetti plays.
    if (i < static_cast<int>(endGameStars.size())) endGameStars[i].ShowStar();
    if (i == last && confettiParticles) confettiParticles->Play();
  }
}

void WinScreen::ClaimCoins() {
  SetEarnings(Balance(), 1.0f);
  ShowReward(Balance());
}

void WinScreen::ShowReward(int balance) {
  if (!rewardLabel || !earningsMoneyCount) return;
  rewardLabel->text = "+" + std::to_string(kWinReward);
  eng::Tweens::DoScale(rewardLabel->transform(), 1.0f, 0.3f).SetDelay(fadeTime).SetEase(eng::Ease::OutBack);
  // Once the balance and the weapon bar have been counted, the reward flows into the balance.
  const float delay = fadeTime + 0.8f;
  // A balance of 1200 counts up to 1700 on the label; the stored money is untouched. The label is
  // captured as a reference and tested at each step, since it may be gone before the delayed count
  // ends.
  CountWholeNumbers(*this, static_cast<float>(balance), static_cast<float>(Tolvik::Utils::SaturatingAdd(balance, kWinReward)), 0.6f,
                    [label = earningsMoneyCount](int money) {
                      if (label) label->text = std::to_string(money);
                    })
      .SetDelay(delay);
}

void WinScreen::SetEarnings(int moneyValue, float multiplier) {
  if (earningsMoneyCount) CountEarnings(*this, *earningsMoneyCount, moneyValue, multiplier, fadeTime);
  if (claimButton)
    eng::Tweens::DoScale(claimButton->transform(), 1.0f, 0.2f).SetDelay(fadeTime + 1.0f).SetEase(eng::Ease::InOutSine);
  StartWeaponProgress();
}

void WinScreen::StartWeaponProgress() {
  if (!ProgressPercent || !SliderProgress) return;
  // With no weapon left to unlock the bar is simply full, and no tween is started.
  if (StopProgressWeapon()) {
    ProgressPercent->text = "100%";
    SliderProgress->SetFillAmount(1.0f);
    return;
  }
  // A new weapon takes two won levels: an odd level fills the first half, an even one the second.
  const bool odd = StaticManager::GetLevelID() % 2 != 0;
  // Level 3 runs from 0% to 50% and level 4 from 50% to 100%; the text counts in percent while the
  // fill uses 0 to 1.
  const float startPercent = odd ? 0.0f : 50.0f;
  const float endFill = odd ? 0.5f : 1.0f;
  ProgressPercent->text = odd ? "0%" : "50%";
  SliderProgress->SetFillAmount(odd ? 0.0f : 0.5f);

  const float delay = fadeTime + 0.3f;
  CountWholeNumbers(*this, startPercent, endFill * 100.0f, 0.5f,
                    [label = ProgressPercent](int percent) {
                      if (label) label->text = std::to_string(percent) + "%";
                    })
      .SetDelay(delay);
  eng::Image& bar = *SliderProgress;  // the bar owns its tween: it stops if the bar goes
  eng::Tweens::To(
      bar, [&bar] { return bar.fillAmount(); }, [&bar](float fill) { bar.SetFillAmount(fill); }, endFill, 0.5f)
      .SetDelay(delay);
}

void WinScreen::OnClaim() {
  if (!claimButton || !claimButton->interactable) return;
  // Switched off before anything is paid, so a second click returns at the check above and the
  // reward is granted once. OnShown() switches it on again for the next win.
  claimButton->interactable = false;
  Tolvik::Utils::GameSounds::PlayInterface(Tolvik::Utils::GameSounds::sounds.claim);
  claimButton->transform().SetLocalScale(eng::Vec3(0.0f));
  StaticManager::unclaimedWinReward = 0;
  StaticManager::AddMoney(kWinReward);
  // The save follows AddMoney() so that it includes the reward. StartGame() comes last because it
  // opens the drawing phase of the level just loaded and hides this window.
  StaticManager::SavePlayerData();
  StaticManager::Restart();
  StaticManager::LoadNextLevel();
  if (UIManager::instance) UIManager::instance->StartGame();
}

void WinScreen::HideWindow() {
  // The scales return to zero in the callback, giving the tweens to 1.0 something to grow from
  // when the window next opens.
  CanvasGroupWindow::HideWindow([this] {
    if (claimButton) claimButton->transform().SetLocalScale(eng::Vec3(0.0f));
    if (rewardLabel) rewardLabel->transform().SetLocalScale(eng::Vec3(0.0f));
    for (EndGameStars& star : endGameStars) star.ResetStar();
  });
}

}  // namespace Tolvik::UI
