// The screen canvas, the five fading windows with the screen flow that moves between them, the
// upgrade buttons and the in-game bar.
#include <array>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font.h"
#include "engine/ui/slider.h"
#include "game/battle/air_raid.h"
#include "game/scene/result_windows.h"
#include "game/scene/scene_builders.h"
#include "game/scene/ui_build.h"
#include "game/ui/canvas_group_window.h"
#include "game/ui/level_progression.h"
#include "game/ui/lose_screen.h"
#include "game/ui/ui_manager.h"
#include "game/ui/win_screen.h"

namespace Tolvik::Level {

namespace {

using namespace Palette;
using Tolvik::UI::CanvasGroupWindow;

// A full-screen window, hidden, with its fade settings from the scene tuning.
template <class W>
W& MakeWindow(eng::Scene& scene, eng::GameObject& canvas, const Content& content, const char* name) {
  // The name is both the object's name and the key of its settings in the content, so renaming one
  // means renaming the other.
  eng::GameObject& object = UiStretched(scene, name, canvas);
  auto& group = object.AddComponent<eng::CanvasGroup>();
  // Clear, and deaf to presses as well: alpha alone would leave an unseen window that could still
  // catch them.
  group.SetAlpha(0.0f);
  group.interactable = false;
  group.blocksRaycasts = false;
  W& window = object.AddComponent<W>();
  // A name with no entry in the scene tuning makes at() throw, so a window cannot be built with
  // settings left out.
  const WindowSettings& s = content.scene.windows.at(name);
  window.fadeTime = s.fadeTime;
  window.showDelay = s.showDelay;
  window.hideDelay = s.hideDelay;
  window.fullInteractable = s.fullInteractable;
  window.hasCloseButton = s.hasCloseButton;
  // An empty name keeps the ease that the window class starts with.
  if (!s.ease.empty()) window.ease = eng::EaseFromName(s.ease);
  return window;
}

// One upgrade button: its name, "LVL n" and the price of the next level.
void MakeUpgradeButton(eng::Scene& scene, eng::GameObject& bar, int id, const char* title, SceneParts& parts,
                       Tolvik::UI::UIManager& ui) {
  // Spreads three buttons about the middle of the bar: ids 0, 1 and 2 give x of -228, 0 and 228.
  // Each button is 212 wide, which leaves 16 between neighbours and makes a row 668 wide inside
  // the 700 of the bar. A fourth id would land at 456, outside it.
  const float x = (static_cast<float>(id) - 1.0f) * 228.0f;
  eng::GameObject& object = UiElement(scene, std::string("Upgrade") + title, bar, {0.5f, 0.5f}, {x, 0.0f}, {212.0f, 200.0f});
  eng::Image& face = UiImage(object, kPanel);
  auto& button = object.AddComponent<eng::Button>();
  button.targetGraphic = face;
  // The handler keeps a Ref and tests it on each press, so a press without a UI manager does
  // nothing.
  eng::Ref<Tolvik::UI::UIManager> flow(ui);
  button.onClick.Add([flow, id] {
    if (flow) flow->Upgrade(id);
  });
  UiText(UiElement(scene, "Title", object, {0.5f, 1.0f}, {0.0f, -12.0f}, {200.0f, 36.0f}), title, 26.0f, kPaper);
  auto& level = UiText(UiElement(scene, "Level", object, {0.5f, 0.5f}, {0.0f, 28.0f}, {200.0f, 40.0f}), "LVL 1", 30.0f, kGold);
  // What buying the next level gives.
  auto& next = UiText(UiElement(scene, "Next", object, {0.5f, 0.5f}, {0.0f, -12.0f}, {200.0f, 30.0f}), "", 21.0f,
                      {0.80f, 0.84f, 0.95f, 1.0f});
  eng::GameObject& price = UiElement(scene, "Price", object, {0.5f, 0.0f}, {0.0f, 12.0f}, {180.0f, 48.0f});
  UiImage(price, kAccent);
  auto& cost = UiText(UiStretched(scene, "Cost", price), "110", 28.0f, kInk);
  // Panels are added in call order, and BuildWindows calls with ids counting up from 0, so a
  // panel's index equals the id its button passes to Upgrade. Building the buttons in another
  // order would break that match.
  ui.upgradePanels.push_back({level, cost, next});
  parts.upgradeButtons.push_back(button);
}

// The progress bar goes into the safe area, while the air-strike button hangs directly on the
// window. That button sits 60 above the bottom edge, the same as the card of BuildRoadTutorial, so
// move the two together to keep them level.
void BuildInGameBar(eng::Scene& scene, eng::GameObject& window) {
  eng::GameObject& top = UiSafeArea(scene, window);
  eng::GameObject& bar = UiElement(scene, "LevelProgress", top, {0.5f, 1.0f}, {0.0f, -24.0f}, {520.0f, 30.0f});
  UiImage(bar, kShade);
  auto& progression = bar.AddComponent<Tolvik::UI::LevelProgression>();
  auto& slider = bar.AddComponent<eng::Slider>();
  // Inset by 4 so that a rim of the dark bar stays visible round the fill.
  eng::GameObject& fill = UiStretched(scene, "Fill", bar, 4.0f);
  UiImage(fill, kAccent);
  slider.SetFillRect(fill.GetComponent<eng::RectTransform>());
  progression.progressionSlider = slider;
  eng::GameObject& badge = UiElement(scene, "LevelBadge", bar, {0.0f, 0.5f}, {-40.0f, 0.0f}, {64.0f, 64.0f});
  UiImage(badge, kInk);
  progression.currentLevelLabel = UiText(UiStretched(scene, "Level", badge), "1", 32.0f, kPaper);

  eng::GameObject& strike = UiElement(scene, "AirRaid", window, {1.0f, 0.0f}, {-40.0f, 60.0f}, {150.0f, 150.0f});
  UiImage(strike, kShade);
  auto& airRaid = strike.AddComponent<AirRaid>();
  eng::GameObject& charge = UiStretched(scene, "Charge", strike, 8.0f);
  eng::Image& chargeImage = UiImage(charge, kAccent);
  chargeImage.fillMethod = eng::Image::FillMethod::Radial360;
  // The charge ring starts empty. AirRaid gets the image on the next line, and the shaded square
  // behind it shows through wherever the ring is not filled.
  chargeImage.SetFillAmount(0.0f);
  airRaid.filedImg = chargeImage;
  UiText(UiStretched(scene, "Label", strike), "AIR\nSTRIKE", 26.0f, kPaper);
}

}  // namespace

void BuildWindows(eng::Scene& scene, const Content& content, SceneParts& parts) {
  // Set before any text is made, since the UiText calls here name no font of their own.
  eng::Font::defaultPath = content.folder / "fonts" / "DejaVuSans-Bold.ttf";
  eng::GameObject& canvasObject = scene.CreateObject("Canvas");
  auto& canvas = canvasObject.AddComponent<eng::Canvas>();
  canvas.sortingOrder = 10;
  canvas.scaleMode = eng::Canvas::ScaleMode::Expand;
  canvasObject.AddComponent<eng::RectTransform>().Stretch();
  auto& ui = canvasObject.AddComponent<Tolvik::UI::UIManager>();
  // Stored for the builders that come later: BuildSaveNotice returns without building anything
  // while the canvas is unset, so it has to run after this function.
  parts.canvas = canvas;
  parts.ui = ui;

  auto& menu = MakeWindow<CanvasGroupWindow>(scene, canvasObject, content, "menuGroup");
  UiImage(UiStretched(scene, "Shade", menu.gameObject()), kShade);
  UiText(UiElement(scene, "Title", menu.gameObject(), {0.5f, 0.62f}, {0.0f, 0.0f}, {640.0f, 140.0f}), "INK TITANS", 96.0f, kPaper);

  auto& inGame = MakeWindow<CanvasGroupWindow>(scene, canvasObject, content, "inGameGroup");
  BuildInGameBar(scene, inGame.gameObject());
  // Needs the UI manager as well as the window, because it stores the card in the manager and its
  // button calls back to hide it.
  BuildRoadTutorial(scene, inGame.gameObject(), ui);

  auto& drawing = MakeWindow<CanvasGroupWindow>(scene, canvasObject, content, "createGunScreen");
  BuildCreateGunWindow(scene, parts, drawing.gameObject());
  eng::GameObject& upgrades = UiElement(scene, "Upgrades", drawing.gameObject(), {0.5f, 0.0f}, {0.0f, 24.0f}, {700.0f, 200.0f});
  const std::array<const char*, 3> titles{"DAMAGE", "FIRE RATE", "ARMOR"};
  // Stops at the shorter of the two lists. Five upgrades in the content still give three buttons,
  // and two give only the left and middle ones, with the right place left empty.
  for (size_t i = 0; i < content.playerData.playerUpgradeData.size() && i < titles.size(); ++i)
    MakeUpgradeButton(scene, upgrades, static_cast<int>(i), titles[i], parts, ui);

  // The upgrade bar starts 24 above the bottom edge and is 200 high, so its top is at 224 and the
  // counter clears it by 14. A taller bar needs a larger offset here.
  AddMoneyCounter(scene, drawing.gameObject(), false, {0.5f, 0.0f}, {0.0f, 238.0f});  // above the upgrade buttons
  AddMoneyCounter(scene, inGame.gameObject(), true, {1.0f, 1.0f}, {-24.0f, -150.0f});  // below the pause button

  auto& win = MakeWindow<Tolvik::UI::WinScreen>(scene, canvasObject, content, "winScreen");
  FillWinScreen(scene, win);
  auto& lose = MakeWindow<Tolvik::UI::LoseScreen>(scene, canvasObject, content, "loseScreen");
  FillLoseScreen(scene, lose);

  // The same five windows go to the UI manager and into the scene parts, so a window that is
  // replaced or added must be set in both.
  ui.menuGroup = menu;
  ui.inGameGroup = inGame;
  ui.createGunScreen = drawing;
  ui.winScreen = win;
  ui.loseScreen = lose;
  parts.menuGroup = menu;
  parts.inGameGroup = inGame;
  parts.createGunScreen = drawing;
  parts.winScreen = win;
  parts.loseScreen = lose;
}

}  // namespace Tolvik::Level
