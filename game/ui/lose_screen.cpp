/*
 * Takes a failed level from its report to the claim and the replay. ShowWindow fades in, then
 * OnShown starts the money count and lets the claim button grow; OnClaim pays out and restarts.
 * The amount travels through StaticManager::moneyCollectedOnLevel, which SetEarnings writes and
 * OnClaim reads.
 */
#include "game/ui/lose_screen.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "game/analytics/tolvalytics_manager.h"
#include "game/battle/battle_manager.h"
#include "game/battle/move_in_level.h"
#include "game/state/game_sounds.h"
#include "game/state/static_manager.h"
#include "game/ui/earnings.h"
#include "game/ui/ui_manager.h"

namespace Tolvik::UI {

using Tolvik::Utils::StaticManager;

void LoseScreen::Awake() {
  if (claimButton) claimButton->onClick.Add(*this, &LoseScreen::OnClaim);
}

void LoseScreen::ShowWindow(std::function<void()>) {
  Tolvik::Scripts::Tolvalytics::TolvalyticsManager::LevelFailed(0, 0);
  // CountEarnings starts from the number on the label, so without this the count would begin at
  // the last loss's total.
  if (earningsMoneyCount) earningsMoneyCount->text = "0";
  if (failedLevelLabel)
    failedLevelLabel->text = "LEVEL " + std::to_string(static_cast<long long>(StaticManager::levelID) + 1) + "\n FAILED";
  CanvasGroupWindow::ShowWindow([this] { OnShown(); });
}

void LoseScreen::OnShown() {
  ClaimCoins();
  StaticManager::SuccessVibrate();
  // OnClaim switches the button off, so each show has to switch it on again.
  if (claimButton) claimButton->interactable = true;
}

void LoseScreen::ClaimCoins() { SetEarnings(StaticManager::moneyCollectedOnLevel, 1.0f); }

void LoseScreen::SetEarnings(int moneyValue, float multiplier) {
  if (earningsMoneyCount) CountEarnings(*this, *earningsMoneyCount, moneyValue, multiplier, fadeTime);
  if (claimButton)
    eng::Tweens::DoScale(claimButton->transform(), 1.0f, 0.2f).SetDelay(fadeTime).SetEase(eng::Ease::InOutSine);
}

void LoseScreen::OnClaim() {
  // The interactable flag doubles as a latch: a second press returns here, and the money is
  // granted once per show.
  if (!claimButton || !claimButton->interactable) return;
  claimButton->interactable = false;
  Tolvik::Utils::GameSounds::PlayInterface(Tolvik::Utils::GameSounds::sounds.claim);
  // Paid before Restart and LoadNextLevel, while the amount still belongs to the level just lost.
  StaticManager::AddMoney(StaticManager::moneyCollectedOnLevel);
  // Saved at once, so the money survives the game closing before the next save.
  StaticManager::SavePlayerData();
  if (BattleManager::instance && BattleManager::instance->moveInLevel) BattleManager::instance->moveInLevel->StopMove();
  StaticManager::Restart();
  StaticManager::LoadNextLevel();
  if (UIManager::instance) UIManager::instance->StartGame();
}

void LoseScreen::HideWindow() {
  // The button shrinks only after the fade, so it does not vanish from a visible window, and the
  // next show can grow it from 0 again.
  CanvasGroupWindow::HideWindow([this] {
    if (claimButton) claimButton->transform().SetLocalScale(eng::Vec3(0.0f));
  });
}

}  // namespace Tolvik::UI
