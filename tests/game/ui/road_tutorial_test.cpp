// The road hint: it comes with the battle window once the drawing is confirmed, stays through
// presses elsewhere, and its own button puts it away.
#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/ui/canvas_group.h"
#include "game/battle/battle_manager.h"
#include "game/ui/ui_manager.h"
#include "tests/game/drawing/drawing_fixture.h"

namespace {

class RoadTutorialTest : public DrawingFixture {
 protected:
  eng::GameObject& Hint() { return *parts.ui->roadTutorial; }
  float WindowAlpha() { return parts.inGameGroup->GetComponent<eng::CanvasGroup>()->alpha(); }
  // A finger held on `at` for 0.2 s, then lifted.
  void HeldPress(eng::Vec2 at) {
    Press(at);
    StepSeconds(0.2f);
    Release(at);
    Step();
  }
};

TEST_F(RoadTutorialTest, ShownWithTheBattleUntilItsButtonPutsItAway) {
  BuildAtDrawing(100.0f, 1.0f);
  ASSERT_TRUE(parts.ui->roadTutorial);
  EXPECT_EQ(WindowAlpha(), 0.0f) << "not over the drawing";
  Draw(30);
  Lift();
  StepSeconds(0.3f);
  HeldPress(Button("ConfirmButton").GetComponent<eng::RectTransform>()->ScreenCenter());
  ASSERT_TRUE(BattleManager::IsBattle());
  StepSeconds(1.0f);  // the battle window has faded in

  ASSERT_TRUE(Hint().activeInHierarchy());
  EXPECT_EQ(WindowAlpha(), 1.0f);
  const eng::Rect card = Hint().GetComponent<eng::RectTransform>()->ScreenRect();
  EXPECT_TRUE(eng::Rect(0, 0, static_cast<float>(eng::Screen::width), static_cast<float>(eng::Screen::height))
                  .Contains(card.center()))
      << "on screen";

  // A press on the card itself, away from its button, leaves it up.
  HeldPress({card.x + card.width * 0.2f, card.center().y});
  EXPECT_TRUE(Hint().activeInHierarchy());

  auto* gotIt = Hint().GetComponentInChildren<eng::Button>();
  ASSERT_NE(gotIt, nullptr);
  HeldPress(gotIt->GetComponent<eng::RectTransform>()->ScreenCenter());
  EXPECT_FALSE(Hint().activeSelf());
  EXPECT_TRUE(BattleManager::IsBattle()) << "the battle goes on";
  StepSeconds(1.0f);
  EXPECT_FALSE(Hint().activeSelf()) << "it stays away";
}

}  // namespace
