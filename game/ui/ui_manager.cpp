/*
 * Moves the game between its windows and sells upgrades. Shortly after Start, StartGame clears the
 * other windows and opens the drawing phase; the menu, win and lose methods set the status to Menu
 * and swap windows. Window references are checked before use, so one left unset is skipped.
 * Upgrade checks the balance, takes the price, advances the track, rewrites its labels and saves.
 */
#include "game/ui/ui_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/ui/text.h"
#include "game/analytics/tolvalytics_manager.h"
#include "game/drawing/create_gun_screen.h"
#include "game/drawing/line_creator.h"
#include "game/state/saturating.h"
#include "game/state/game_sounds.h"
#include "game/state/static_manager.h"
#include "game/state/upgrade_effects.h"
#include "game/ui/canvas_group_window.h"
#include "game/ui/level_progression.h"

namespace Tolvik::UI {

using Tolvik::Utils::GameStatus;
using Tolvik::Utils::StaticManager;

void UIManager::Awake() { instance = this; }

void UIManager::Start() { StartSequence(StartAfterDelay()); }

// A coroutine: Start gets control back at the wait, and StartGame runs once the 0.3 seconds have
// passed.
eng::Sequence UIManager::StartAfterDelay() {
  co_await eng::Wait(0.3f);
  StartGame();
}

void UIManager::Update() {
  if (!StaticManager::instance || !StaticManager::instance->debugMode) return;
  if (eng::Input::GetKeyDown(eng::KeyCode::W)) {
    // Raised before the window opens, so a debug win also moves the game on a level. The addition
    // stops at the top of the range instead of overflowing.
    StaticManager::levelID = Tolvik::Utils::SaturatingAdd(StaticManager::levelID, 1);
    ShowWinScreen();
  }
  if (eng::Input::GetKeyDown(eng::KeyCode::E)) ShowLoseSrceen();
}

// levelID must already name the level to play, because the analytics event reads it here.
// SetDistance refills the progress bar for the new level.
void UIManager::StartGame() {
  if (inGameGroup) inGameGroup->HideWindow();
  if (winScreen) winScreen->HideWindow();
  if (loseScreen) loseScreen->HideWindow();
  if (StaticManager::instance) StaticManager::instance->gameStatus = GameStatus::Ride;
  if (menuGroup) menuGroup->HideWindow();
  if (createGunScreen) createGunScreen->ShowWindow();
  LineCreator::SetIsDraw(true);
  if (createGunScreen)
    if (auto* screen = createGunScreen->GetComponent<CreateGunScreen>()) screen->Show();
  if (LevelProgression::levelProgression) LevelProgression::levelProgression->SetDistance();
  Tolvik::Scripts::Tolvalytics::TolvalyticsManager::LevelStart(StaticManager::levelID, "default", "easy");
}

// The drawing's own window and the in-game group are left out, since they do not count as covering
// it.
bool UIManager::CoversDrawing() const {
  for (const eng::Ref<CanvasGroupWindow>& window : {menuGroup, winScreen, loseScreen})
    if (window && window->shown()) return true;
  return false;
}

void UIManager::ShowMenu() {
  if (StaticManager::instance) StaticManager::instance->gameStatus = GameStatus::Menu;
  if (menuGroup) menuGroup->ShowWindow();
  if (inGameGroup) inGameGroup->HideWindow();
  if (winScreen) winScreen->HideWindow();
  if (loseScreen) loseScreen->HideWindow();
}

void UIManager::ShowWinScreen() {
  // While the status is Menu, a MoneyValue that shows the level's money ignores change events, so
  // that counter does not start a new count under the window.
  if (StaticManager::instance) StaticManager::instance->gameStatus = GameStatus::Menu;
  if (inGameGroup) inGameGroup->HideWindow();
  if (winScreen) winScreen->ShowWindow();
}

void UIManager::ShowLoseSrceen() {
  if (StaticManager::instance) StaticManager::instance->gameStatus = GameStatus::Menu;
  if (inGameGroup) inGameGroup->HideWindow();
  if (loseScreen) loseScreen->ShowWindow();
}

void UIManager::HideRoadTutorial() {
  if (roadTutorial) roadTutorial->SetActive(false);
}

void UIManager::Upgrade(int upgradeID) {
  if (!StaticManager::instance) return;
  auto& tracks = StaticManager::instance->playerData.playerUpgradeData;
  if (upgradeID < 0 || static_cast<size_t>(upgradeID) >= tracks.size()) return;
  Tolvik::Utils::PlayerUpgradeData& track = tracks[static_cast<size_t>(upgradeID)];
  // Only a smaller balance is refused: 100 buys an upgrade priced at 100.
  if (StaticManager::instance->playerData.money() < track.upgradeCost) {
    Tolvik::Utils::GameSounds::PlayInterface(Tolvik::Utils::GameSounds::sounds.upgradeRefused);
    return;
  }
  Tolvik::Utils::GameSounds::PlayInterface(Tolvik::Utils::GameSounds::sounds.upgrade);
  // The order matters: the price is paid before the track advances, the labels are written from
  // the advanced track, and the save comes last so that it holds both changes.
  StaticManager::SubstractMoney(track.upgradeCost);
  track.Upgrade();
  WriteLabels(static_cast<size_t>(upgradeID), track);
  StaticManager::SavePlayerData();
}

void UIManager::SetUpgradesStats(const std::vector<Tolvik::Utils::PlayerUpgradeData>& playerUpgradeData) {
  for (size_t i = 0; i < playerUpgradeData.size(); ++i) WriteLabels(i, playerUpgradeData[i]);
}

void UIManager::WriteLabels(size_t index, const Tolvik::Utils::PlayerUpgradeData& track) {
  // There may be fewer panels than tracks; a track without a panel is still upgraded but has no
  // labels to write.
  if (index >= upgradePanels.size()) return;
  const UpgradePanel& panel = upgradePanels[index];
  if (panel.cost) panel.cost->text = std::to_string(track.upgradeCost);
  if (panel.level) panel.level->text = "LVL " + std::to_string(track.upgradeLevel);
  // The index is cast to UpgradeTrack only up to Armor; for a later track the label keeps the text
  // it has.
  if (panel.next && index <= static_cast<size_t>(Tolvik::Utils::UpgradeTrack::Armor))
    panel.next->text = Tolvik::Utils::NextUpgradeText(static_cast<Tolvik::Utils::UpgradeTrack>(index), track);
}

}  // namespace Tolvik::UI
