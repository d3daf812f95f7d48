// The development free-drawing component: only in the scene when asked for, draws with both mouse
// buttons outside the gun mount without ink, and Space switches it off for good.
#include <gtest/gtest.h>

#include "game/drawing/line_creator_disable_after_start.h"
#include "tests/game/drawing/drawing_fixture.h"

namespace {

class FreeDrawingTest : public DrawingFixture {
 protected:
  // Strokes that are not under the gun mount.
  std::vector<eng::LineRenderer*> FreeStrokes() {
    std::vector<eng::LineRenderer*> out;
    for (Line* line : scene->FindObjectsOfType<Line>())
      if (!line->transform().parent()) out.push_back(line->GetComponent<eng::LineRenderer>());
    return out;
  }
};

TEST_F(FreeDrawingTest, IsNotInTheGameUnlessAskedFor) {
  Build();
  EXPECT_EQ(scene->FindObjectOfType<LineCreatorDisableAfterStart>(true), nullptr);
}

TEST_F(FreeDrawingTest, DrawsWithTheSecondButtonWithoutInkUntilSpace) {
  BuildAtDrawing(40.0f, 1.0f, 0, {.debugLevel = {}, .freeDrawing = true});
  const eng::Vec2 a = ScreenOf({-1.0f, 3.0f}), b = ScreenOf({1.0f, 3.0f});
  Press(a, 1);
  Step();
  Move(b);
  Step();
  Release(b, 1);
  Step();
  ASSERT_EQ(FreeStrokes().size(), 1u);
  EXPECT_EQ(FreeStrokes()[0]->positionCount(), 2);
  EXPECT_TRUE(Strokes().empty()) << "the secondary button is not the game's drawing finger";
  EXPECT_FLOAT_EQ(lineCreator().CointInk, 40.0f);

  KeyDown(eng::KeyCode::Space);
  Press(a, 1);
  Step();
  Release(a, 1);
  Step();
  EXPECT_EQ(FreeStrokes().size(), 1u);
  EXPECT_FALSE(scene->FindObjectOfType<LineCreatorDisableAfterStart>()->DrawEnabled);
}

}  // namespace
