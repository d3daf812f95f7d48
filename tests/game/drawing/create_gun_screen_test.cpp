// The draw-the-weapon window in the running game: what opening it prepares, the gauge and buttons
// following the ink, clearing, the hint hand, and confirming the weapon into the battle.
#include <gtest/gtest.h>

#include "engine/render/sprite_mask.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/battle/battle_manager.h"
#include "game/scene/game_assets.h"
#include "tests/game/drawing/drawing_fixture.h"

namespace {

// Most tests here open the window with a budget of 100 and a cost of 1 per frame, so the ink left
// can be read off the number of frames the finger was down. Draw leaves the finger down, so a
// later Step goes on paying until Lift.
class CreateGunScreenTest : public DrawingFixture {
 protected:
  eng::Slider& Gauge() { return *WindowPart("InkGauge").GetComponent<eng::Slider>(); }
  bool HintShown() { return WindowPart("HandClick").activeSelf(); }
  // The paper and the weapon pattern are looked up under the camera, not under the window, so
  // WindowPart is not the way to reach them.
  eng::GameObject& InView(const char* name) { return parts.camera->transform().Find(name)->gameObject(); }
};

TEST_F(CreateGunScreenTest, OpeningTheWindowPreparesTheDrawingView) {
  Tolvik::Level::Content content = LoadOrFail(ShippedAssets());
  // Level 0 is changed in memory before Build, so the expected heading and gauge come from these
  // values and not from what the level ships with.
  content.settingsLevel.levelDatas[0].TypeWeapon = TypeWeapon::MachineGun;
  content.settingsLevel.levelDatas[0].settingsWeapon = {"machineGun", std::make_shared<SettingsWeapon>(content.weapons.at("machineGun"))};
  content.settingsLevel.levelDatas[0].CountInk = 120.0f;
  Build(content, {.debugLevel = 0});
  // Lets the start-up wait pass, after which the drawing phase is open.
  StepSeconds(0.5f);

  EXPECT_EQ(WindowPart("Heading").GetComponent<eng::Text>()->text, "Draw MachineGun");
  EXPECT_EQ(WindowPart("LevelNumber").GetComponent<eng::Text>()->text, "LEVEL 1");
  EXPECT_TRUE(parts.camera->orthographic);
  EXPECT_TRUE(parts.lineCreator->enabled());
  EXPECT_FALSE(Button("ConfirmButton").interactable);
  EXPECT_FALSE(Button("ClearButton").interactable);
  EXPECT_FALSE(HintShown());
  EXPECT_FLOAT_EQ(Gauge().maxValue(), 120.0f);
  EXPECT_FLOAT_EQ(Gauge().value(), 120.0f);
  EXPECT_TRUE(InView("DrawingPaper").activeSelf());
  ASSERT_TRUE(InView("PatternWeapon").activeSelf());
  const auto& pattern = parts.assets->sprites.at(content.settingsLevel.levelDatas[0].PatternImgWithWeapon.name);
  // Compares with the very sprite stored under the level's pattern name, so showing another
  // level's pattern would fail.
  EXPECT_EQ(InView("PatternWeapon").GetComponent<eng::SpriteMask>()->sprite, pattern);
}

TEST_F(CreateGunScreenTest, TheHeadingNamesTheLevelsWeaponKindAsSpelledInTheGame) {
  const std::pair<TypeWeapon, const char*> cases[] = {{TypeWeapon::Gun, "Draw Gun"},
                                                      {TypeWeapon::Automatic, "Draw Automatic"},
                                                      {TypeWeapon::MachineGun, "Draw MachineGun"},
                                                      {TypeWeapon::GrenadeLauncher, "Draw GrenadeLauncher"}};
  // Only the kind is changed, not the weapon's settings, which shows that the heading follows
  // TypeWeapon. The scene is built again for each kind.
  for (const auto& [kind, heading] : cases) {
    SCOPED_TRACE(heading);
    Tolvik::Level::Content content = LoadOrFail(ShippedAssets());
    content.settingsLevel.levelDatas[0].TypeWeapon = kind;
    Build(content, {.debugLevel = 0});
    StepSeconds(0.5f);
    EXPECT_EQ(WindowPart("Heading").GetComponent<eng::Text>()->text, heading);
  }
}

// While it sleeps, a line by the button tells how much more of the ink is to be drawn.
TEST_F(CreateGunScreenTest, TheConfirmButtonWakesOnlyPastAFifthOfTheBudget) {
  // With 100 ink at 1 per frame, a fifth of the budget is 20 frames, and frames turn directly into
  // percent.
  BuildAtDrawing(100.0f, 1.0f);
  eng::GameObject& toGo = WindowPart("InkToGo");
  auto toGoText = [&] { return toGo.GetComponent<eng::Text>()->text; };
  EXPECT_TRUE(toGo.activeInHierarchy());
  EXPECT_EQ(toGoText(), "DRAW 20% MORE");
  Draw(1);
  EXPECT_TRUE(Button("ClearButton").interactable) << "the first paid frame";
  EXPECT_FALSE(Button("ConfirmButton").interactable);
  EXPECT_EQ(toGoText(), "DRAW 19% MORE");
  // The finger is still down from Draw(1), so 1 + 19 = 20 frames are paid. The mark has to be
  // passed, not just reached, which is why the button sleeps and the text can no longer name a
  // percentage.
  Step(19);  // 80 left: exactly four fifths
  EXPECT_FLOAT_EQ(Gauge().value(), 80.0f);
  EXPECT_FALSE(Button("ConfirmButton").interactable);
  EXPECT_EQ(toGoText(), "DRAW A LITTLE MORE");
  Step();  // 79
  EXPECT_TRUE(Button("ConfirmButton").interactable);
  EXPECT_FALSE(toGo.activeInHierarchy());
  Lift();
  EXPECT_TRUE(Button("ConfirmButton").interactable) << "it stays usable for the rest of the attempt";
  Click("ClearButton");
  EXPECT_TRUE(toGo.activeInHierarchy()) << "cleared, the whole fifth is to be drawn again";
  EXPECT_EQ(toGoText(), "DRAW 20% MORE");
}

TEST_F(CreateGunScreenTest, InkBelowZeroShowsAnEmptyGauge) {
  BuildAtDrawing(2.5f, 1.0f);
  // Three frames are paid: 2.5, 1.5, 0.5, then -0.5. The last one may overdraw, but once the ink
  // is below zero the two remaining frames cost nothing.
  Draw(5);
  EXPECT_FLOAT_EQ(lineCreator().CointInk, -0.5f);
  EXPECT_FLOAT_EQ(Gauge().value(), 0.0f);
  EXPECT_TRUE(Button("ConfirmButton").interactable);
}

TEST_F(CreateGunScreenTest, ClearingWipesTheStrokesAndRestoresTheBudgetTheGaugeWasFilledWith) {
  BuildAtDrawing(100.0f, 1.0f);
  Draw(30);
  Lift();
  ASSERT_EQ(Strokes().size(), 1u);
  // With the current ink falsified, only a restore from the gauge's own budget can bring back 100.
  lineCreator().CointInk = 7.0f;  // changed behind the window's back
  Click("ClearButton");
  Step();
  EXPECT_FLOAT_EQ(lineCreator().CointInk, 100.0f);
  EXPECT_FLOAT_EQ(Gauge().value(), 100.0f);
  EXPECT_TRUE(Strokes().empty()) << "the drawing and the press on the button itself are wiped";
  EXPECT_FALSE(Button("ClearButton").interactable);
  EXPECT_FALSE(Button("ConfirmButton").interactable);
  // Drawing goes on.
  Draw(2);
  EXPECT_EQ(Strokes().size(), 1u);
  EXPECT_FLOAT_EQ(lineCreator().CointInk, 98.0f);
}

TEST_F(CreateGunScreenTest, TheHintHandPointsAtConfirmOnTheFirstTwoLevelsOnly) {
  for (const auto& [levelId, shown] : {std::pair{0, true}, std::pair{1, true}, std::pair{2, false}}) {
    SCOPED_TRACE(testing::Message() << "level id " << levelId);
    BuildAtDrawing(100.0f, 1.0f, levelId);
    // Stops at exactly 80 left, on the mark but not past it; the single Step after it makes the
    // difference.
    Draw(20);
    EXPECT_FALSE(HintShown()) << "not before the confirm button wakes";
    Step();
    EXPECT_EQ(HintShown(), shown);
    Lift();
    Click("ClearButton");
    EXPECT_FALSE(HintShown());
    // The 21 frames pass the mark in one go, since the clear has restored the full 100.
    Draw(21);
    EXPECT_EQ(HintShown(), shown) << "again once the mark is passed after a clear";
    Lift();
  }
}

TEST_F(CreateGunScreenTest, ConfirmingHandsTheStrokesToTheGunAndStartsTheBattle) {
  BuildAtDrawing(100.0f, 1.0f);
  // Two points in the drawing view, turned into pixels because the finger works in screen
  // coordinates.
  const eng::Vec2 a = ScreenOf({-1.0f, 3.2f}), b = ScreenOf({1.2f, 3.6f});
  Press(a);
  Step();
  Move(b);
  // Together with the frame after the press this makes 26 frames, past the 21 that wake the
  // confirm button.
  Step(25);
  Release(b);
  Step();
  ASSERT_TRUE(Button("ConfirmButton").interactable);
  // Counted before the click, so that a stroke started by the press on the button would show up as
  // a difference.
  const size_t drawn = Strokes().size();

  Click("ConfirmButton");
  EXPECT_FALSE(LineCreator::IsDraw());
  EXPECT_TRUE(BattleManager::IsBattle());
  EXPECT_FALSE(parts.camera->orthographic);
  EXPECT_FALSE(InView("PatternWeapon").activeSelf());
  EXPECT_FALSE(InView("DrawingPaper").activeSelf());
  EXPECT_FALSE(HintShown());
  // The drawing is the gun's now; the press on the button drew nothing.
  EXPECT_EQ(Strokes().size(), drawn);
  // Gives the windows time to finish fading, as the alphas are then compared exactly with 0 and 1.
  StepSeconds(1.0f);
  EXPECT_EQ(parts.createGunScreen->GetComponent<eng::CanvasGroup>()->alpha(), 0.0f);
  EXPECT_EQ(parts.inGameGroup->GetComponent<eng::CanvasGroup>()->alpha(), 1.0f);

  // Presses after confirming neither draw nor spend.
  const float ink = lineCreator().CointInk;
  const size_t strokes = Strokes().size();
  // The same spot where Draw makes strokes in the other tests, so a press here would draw and
  // spend if drawing were still open.
  Press(kCentre);
  Step(5);
  Release(kCentre);
  Step();
  EXPECT_EQ(Strokes().size(), strokes);
  EXPECT_FLOAT_EQ(lineCreator().CointInk, ink);
}

}  // namespace
