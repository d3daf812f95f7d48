/*
 * Runs the screen on which the player draws a weapon: it shows the pattern, follows the ink as it
 * is spent, and hands the finished drawing over to the battle. The line creator holds the ink left
 * in CointInk, and the slider's maximum keeps the full budget. Waste, called through the creator's
 * event, moves the slider and wakes the create button; ClearPicture puts both back, and CreateGun
 * ends the drawing. Configure must come before Show, which uses the parts.
 */
#include "game/drawing/create_gun_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/battle/battle_manager.h"
#include "game/battle/move_in_level.h"
#include "game/drawing/gun_fit.h"
#include "game/drawing/line_creator.h"
#include "game/level/level_records.h"
#include "game/state/game_sounds.h"
#include "game/state/static_manager.h"
#include "game/ui/canvas_group_window.h"
#include "game/ui/ui_manager.h"

// textLevel, patternPicture and textInkToGo may be null and are tested before use. The other parts
// are used without a test, so they must be set.
void CreateGunScreen::Configure(const Parts& parts) {
  createGunButton = parts.createGunButton;
  clearPictureButton = parts.clearPictureButton;
  textNameGunDraw = parts.textNameGunDraw;
  patternWeapon = parts.patternWeapon;
  spriteMaskPatternWeapon = parts.spriteMaskPatternWeapon;
  patternPicture = parts.patternPicture;
  BackGround = parts.BackGround;
  sliderInk = parts.sliderInk;
  handClick = parts.handClick;
  textLevel = parts.textLevel;
  textInkToGo = parts.textInkToGo;
}

void CreateGunScreen::Awake() {
  // Nothing may be drawn before the screen is first shown.
  lineCreator = scene().FindObjectOfType<LineCreator>(true);
  if (lineCreator)
    lineCreator->SetEnabled(false);
  else
    eng::LogError("CreateGunScreen: the scene has no LineCreator; nothing can be drawn");
}

void CreateGunScreen::Start() {
  if (lineCreator) lineCreator->AddOnWasteEvent(*this, &CreateGunScreen::Waste);
}

// Takes back the subscription made in Start, so the line creator does not call a disabled screen.
void CreateGunScreen::OnDisable() {
  if (lineCreator) lineCreator->RemoveOnWasteEvent(*this, &CreateGunScreen::Waste);
}

void CreateGunScreen::Show() {
  handClick->SetActive(false);
  eng::Camera::main()->orthographic = true;
  createGunButton->interactable = false;
  clearPictureButton->interactable = false;
  lineCreator->SetEnabled(true);
  textNameGunDraw->text = "Draw " + std::string(ToString(BattleManager::instance->TypeWeapon));
  if (textLevel)
    textLevel->text = "LEVEL " + std::to_string(static_cast<long long>(Tolvik::Utils::StaticManager::levelID) + 1);
  patternWeapon->SetActive(true);
  spriteMaskPatternWeapon->sprite = PatternImgWeapon;
  if (patternPicture) patternPicture->sprite = PatternImgWeapon;
  BackGround->SetActive(true);
  // Whatever ink the line creator holds at this moment becomes the full budget, so CointInk must
  // be set for the level before the screen is shown.
  sliderInk->SetMaxValue(lineCreator->CointInk);
  sliderInk->SetValue(lineCreator->CointInk);
  ShowInkToGo();
}

void CreateGunScreen::ShowInkToGo() {
  if (!textInkToGo) return;
  const float max = sliderInk->maxValue();
  // A budget of 0 counts as awake, which hides the text and keeps the division by max below from
  // running.
  const bool asleep = !createGunButton->interactable && max > 0.0f;
  textInkToGo->gameObject().SetActive(asleep);
  if (!asleep) return;
  // The button wakes once more than a fifth of the budget is spent.
  const float toGo = max / 5.0f - (max - sliderInk->value());
  // With a budget of 100 and 90 left, 20 - 10 gives "DRAW 10% MORE". Rounding up keeps a small
  // remainder from showing as 0%. At exactly 80 left the result is 0 while the button still
  // sleeps, hence the second text.
  const int percent = static_cast<int>(std::ceil(std::clamp(toGo / max, 0.0f, 1.0f) * 100.0f));
  textInkToGo->text = percent > 0 ? "DRAW " + std::to_string(percent) + "% MORE" : "DRAW A LITTLE MORE";
}

void CreateGunScreen::Waste(LineCreator& creator) {
  if (!clearPictureButton->interactable) clearPictureButton->interactable = true;
  sliderInk->SetValue(creator.CointInk);
  const float max = sliderInk->maxValue();
  // Strictly less: of 100, the button wakes below 80, not at 80. ShowInkToGo follows the same
  // threshold, so change both together.
  if (sliderInk->value() < max - max / 5.0f) {
    createGunButton->interactable = true;
    if (Tolvik::Utils::StaticManager::GetLevelID() < 2 && !handClick->activeSelf()) handClick->SetActive(true);
  }
  ShowInkToGo();
}

void CreateGunScreen::ClearPicture() {
  Tolvik::Utils::GameSounds::PlayInterface(Tolvik::Utils::GameSounds::sounds.clear);
  handClick->SetActive(false);
  sliderInk->SetValue(sliderInk->maxValue());
  // The slider's maximum is the only copy of the full budget here, so the creator's ink is
  // refilled from it.
  lineCreator->CointInk = sliderInk->maxValue();
  clearPictureButton->interactable = false;
  BattleManager::instance->ClearAllLine();
  createGunButton->interactable = false;
  ShowInkToGo();
}

void CreateGunScreen::CreateGun() {
  Tolvik::Utils::GameSounds::Play(Tolvik::Utils::GameSounds::sounds.done);
  LineCreator::SetIsDraw(false);
  handClick->SetActive(false);
  Tolvik::UI::UIManager::instance->createGunScreen->HideWindow();
  Tolvik::UI::UIManager::instance->inGameGroup->ShowWindow();
  // Whatever was drawn, and wherever on the paper, becomes a gun that fits the hand.
  GunFit* fit = BattleManager::instance->parentGun ? BattleManager::instance->parentGun->GetComponent<GunFit>() : nullptr;
  // A missing parentGun or GunFit skips both fitting steps, and the battle still begins. The
  // drawing must be fitted before the muzzle is placed on it.
  if (fit) fit->FitDrawing();
  BattleManager::instance->BeginShoting();
  if (fit) fit->PlaceMuzzle();
  eng::Camera::main()->orthographic = false;
  BattleManager::SetIsBattle(true);
  BattleManager::instance->moveInLevel->BeginMove();
  patternWeapon->SetActive(false);
  BackGround->SetActive(false);
}
