// Screen flow and fading windows in the running scene: the drawing phase opening 0.3 s after
// start, window fades and their flags, upgrades bought with the on-screen buttons, debug keys.
#include "engine/core/game_object.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/drawing/line_creator.h"
#include "game/state/static_manager.h"
#include "game/ui/canvas_group_window.h"
#include "game/ui/ui_manager.h"
#include "tests/game/game_fixture.h"

using Tolvik::UI::CanvasGroupWindow;
using Tolvik::UI::UIManager;
using Tolvik::Utils::GameStatus;
using Tolvik::Utils::StaticManager;

// Drives the window flow of the built scene frame by frame: the drawing window that opens by
// itself, the win and lose windows, fades with their delays and callbacks, upgrade purchases and
// debug keys. A test steps to a known moment, acts through a key, a click or a direct call, then
// reads the CanvasGroup flags, labels or saved settings. Shown and Hidden are not opposites: a
// window in mid-fade is neither, so a false Shown does not mean the window is hidden.
class ScreenFlow : public GameFixture {
 protected:
  static eng::CanvasGroup& Group(CanvasGroupWindow& w) { return *w.GetComponent<eng::CanvasGroup>(); }
  static bool Shown(CanvasGroupWindow& w) {
    const auto& g = Group(w);
    return g.alpha() == 1.0f && g.interactable && g.blocksRaycasts;
  }
  static bool Hidden(CanvasGroupWindow& w) {
    const auto& g = Group(w);
    return g.alpha() == 0.0f && !g.interactable && !g.blocksRaycasts;
  }
  eng::Text& Label(int track, const char* which) {
    auto& panel = parts.ui->upgradePanels.at(static_cast<size_t>(track));
    return *(std::string(which) == "cost" ? panel.cost : panel.level);
  }
};

TEST_F(ScreenFlow, TheDrawingWindowFadesIn0_3sAfterStart) {
  Build();
  // Frames 17 and 19 lie on either side of the 0.3 s start: at 60 frames a second they fall at
  // 0.283 s and 0.317 s.
  Step(17);  // 0.28 s
  EXPECT_FALSE(parts.lineCreator->enabled()) << "nothing can be drawn before the drawing window opens";
  EXPECT_EQ(Group(*parts.createGunScreen).alpha(), 0.0f);
  EXPECT_EQ(StaticManager::instance->gameStatus, GameStatus::Menu);
  Step(2);  // past 0.3 s: StartGame
  EXPECT_TRUE(LineCreator::IsDraw());
  EXPECT_TRUE(parts.lineCreator->enabled());
  EXPECT_EQ(StaticManager::instance->gameStatus, GameStatus::Ride);
  EXPECT_FALSE(Group(*parts.createGunScreen).interactable) << "not before its fade-in has finished";
  StepSeconds(0.35f);
  EXPECT_TRUE(Shown(*parts.createGunScreen));
  for (CanvasGroupWindow* w : {parts.menuGroup.Get(), parts.inGameGroup.Get(), parts.winScreen.Get(), parts.loseScreen.Get()})
    EXPECT_TRUE(Hidden(*w)) << w->gameObject().name();
  EXPECT_TRUE(log.Contains("Analytics - LevelStart: currentLevel: 1"));
}

TEST_F(ScreenFlow, StartGameFadesTheWinWindowOutAndTheDrawingWindowIn) {
  // The debugLevel option makes the W key work; after a plain Build() the same key does nothing.
  Build(ShippedAssets(), {.debugLevel = 0});
  StepSeconds(1.0f);
  KeyDown(eng::KeyCode::W);  // debug: win the level
  EXPECT_EQ(StaticManager::levelID, 1);
  EXPECT_EQ(StaticManager::instance->gameStatus, GameStatus::Menu);
  StepSeconds(1.0f);
  ASSERT_TRUE(Shown(*parts.winScreen));
  parts.ui->StartGame();
  EXPECT_FALSE(Group(*parts.winScreen).interactable) << "a hide stops touches at once";
  EXPECT_FALSE(Group(*parts.winScreen).blocksRaycasts);
  // Six frames, about 0.1 s, land inside the fade, so the alpha is strictly between 0 and 1
  // although the touch flags are already off.
  Step(6);
  const float midWin = Group(*parts.winScreen).alpha();
  EXPECT_GT(midWin, 0.0f);
  EXPECT_LT(midWin, 1.0f);
  StepSeconds(0.5f);
  EXPECT_TRUE(Hidden(*parts.winScreen));
  EXPECT_TRUE(Shown(*parts.createGunScreen));
}

TEST_F(ScreenFlow, FadesRunOnUnscaledTime) {
  Build();
  StepSeconds(0.4f);  // StartGame has run
  // The fade began at about 0.3 s and has to finish while scaled time stands still.
  eng::Time::timeScale = 0.0f;
  StepSeconds(0.4f);
  EXPECT_TRUE(Shown(*parts.createGunScreen));
}

TEST_F(ScreenFlow, WindowFadeRules) {
  Build();
  StepSeconds(1.0f);  // past the start-up fades
  CanvasGroupWindow& w = *parts.menuGroup;
  w.fadeTime = 0.2f;
  // Without fullInteractable a shown window lets touches through; its callback still runs.
  w.fullInteractable = false;
  int shown = 0;
  w.ShowWindow([&] { ++shown; });
  StepSeconds(0.3f);
  EXPECT_EQ(Group(w).alpha(), 1.0f);
  EXPECT_FALSE(Group(w).interactable);
  EXPECT_FALSE(Group(w).blocksRaycasts);
  EXPECT_EQ(shown, 1);
  // Hiding a hidden window fades again and still calls back.
  w.DisableWindow();
  // No frame has passed since the call, so DisableWindow must set the alpha and flags at once
  // instead of fading.
  EXPECT_TRUE(Hidden(w));
  int hidden = 0;
  w.HideWindow([&] { ++hidden; });
  StepSeconds(0.3f);
  EXPECT_EQ(hidden, 1);
  // A long pending hide and a show overlap: neither cancels the other; the later-finishing one wins.
  w.fullInteractable = true;
  w.ShowWindow();
  StepSeconds(0.3f);
  // The hide waits 0.5 s and fades for 0.2 s, ending at 0.7 s, while the show ends at 0.2 s. At
  // 0.3 s the alpha is 1 with only the hide left; at 0.8 s the hide has brought it to 0. The tween
  // count of one also needs the start-up fades to be over.
  w.hideDelay = 0.5f;
  w.HideWindow();
  w.ShowWindow();
  StepSeconds(0.3f);
  EXPECT_EQ(Group(w).alpha(), 1.0f);
  EXPECT_EQ(scene->GetService<eng::TweenService>().activeCount(), 1) << "the hide is still waiting";
  StepSeconds(0.5f);
  EXPECT_EQ(Group(w).alpha(), 0.0f);
}

// A window that counts the calls of its own hide.
class CountingWindow : public CanvasGroupWindow {
 public:
  int hides = 0;
  void HideWindow() override {
    ++hides;
    // The base call does the real hiding; without it the window would stay interactable and the
    // close button test would fail.
    CanvasGroupWindow::HideWindow();
  }
};

TEST_F(ScreenFlow, TheCloseButtonHidesThroughTheWindowsOwnHide) {
  Build();
  eng::GameObject& panel = scene->CreateObject("Panel", &parts.canvas->transform());
  eng::Ref<CountingWindow> window;
  scene->Batch([&] {
    panel.AddComponent<eng::RectTransform>().Stretch();
    panel.AddComponent<eng::CanvasGroup>();
    eng::GameObject& close = scene->CreateObject("Close", &panel.transform());
    close.AddComponent<eng::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {200, 200});
    close.AddComponent<eng::Image>();
    auto& button = close.AddComponent<eng::Button>();
    auto& w = panel.AddComponent<CountingWindow>();
    w.hasCloseButton = true;
    w.closeButton = button;
    window = w;
  });
  Step();
  ClickButton(*window->closeButton);
  // One hide shows that the click goes through the virtual call; a click bound to the base version
  // would leave the counter at 0.
  EXPECT_EQ(window->hides, 1);
  EXPECT_FALSE(Group(*window).interactable);
}

TEST_F(ScreenFlow, UpgradeButtonsBuyAtThePriceAndNotBelow) {
  Build();
  StepSeconds(1.0f);  // the drawing window with the upgrade buttons is up
  ASSERT_EQ(parts.upgradeButtons.size(), 3u);
  EXPECT_EQ(Label(0, "cost").text, "110");
  EXPECT_EQ(Label(0, "level").text, "LVL 1");
  int changes = 0;
  StaticManager::onValueChange.Add([&] { ++changes; });

  // One below the price of 110. The refusal must leave the balance, the listeners, the saved data
  // and the label untouched.
  StaticManager::instance->playerData.setMoney(109);
  ClickButton(*parts.upgradeButtons[0]);
  EXPECT_EQ(StaticManager::instance->playerData.money(), 109);
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(eng::Settings::HasKey("PlayerData")) << "a refused purchase saves nothing";
  EXPECT_EQ(Label(0, "cost").text, "110");

  // Exactly the price is enough, so the comparison includes equality and the balance ends at 0.
  StaticManager::instance->playerData.setMoney(110);
  ClickButton(*parts.upgradeButtons[0]);
  EXPECT_EQ(StaticManager::instance->playerData.money(), 0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Label(0, "cost").text, "133");
  EXPECT_EQ(Label(0, "level").text, "LVL 2");
  EXPECT_EQ(Label(1, "cost").text, "110") << "other tracks keep their labels";
  // Reading the saved JSON back shows that the save came after both the payment and the upgrade;
  // an earlier one would hold 110 or level 1.
  const auto saved = Tolvik::Utils::PlayerDataFromJson(eng::Settings::GetString("PlayerData"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->playerUpgradeData[0].upgradeLevel, 2);
  EXPECT_EQ(saved->money(), 0);
}

TEST_F(ScreenFlow, StoredTracksFillTheLabelsAtStart) {
  Tolvik::Utils::PlayerData stored;
  stored.playerUpgradeData.resize(3);
  // Four upgrades from level 1 give level 5. The data is stored before Build because the labels
  // are filled from it at start.
  for (int i = 0; i < 4; ++i) stored.playerUpgradeData[2].Upgrade();
  eng::Settings::SetString("PlayerData", ToJson(stored));
  Build();
  Step();
  EXPECT_EQ(Label(2, "cost").text, "224");
  EXPECT_EQ(Label(2, "level").text, "LVL 5");
  // An empty list has no entry for any track, so the labels keep their text.
  parts.ui->SetUpgradesStats({});
  EXPECT_EQ(Label(2, "cost").text, "224");
}

TEST_F(ScreenFlow, DebugKeysOnlyWithTheDebugSwitch) {
  Build();
  StepSeconds(0.5f);
  KeyDown(eng::KeyCode::W);
  KeyDown(eng::KeyCode::E);
  StepSeconds(1.0f);
  EXPECT_EQ(StaticManager::levelID, 0);
  EXPECT_TRUE(Hidden(*parts.winScreen));
  EXPECT_TRUE(Hidden(*parts.loseScreen));

  RestartApplication();
  // Set after the restart, on the instance the new run uses. E then opens the lose window and
  // leaves the level index at 0, whereas W raises it.
  StaticManager::instance->debugMode = true;
  StepSeconds(0.5f);
  KeyDown(eng::KeyCode::E);
  StepSeconds(1.0f);
  EXPECT_TRUE(Shown(*parts.loseScreen));
  EXPECT_EQ(StaticManager::levelID, 0);
}
