// Ink drawing through the real scene with a scripted finger: strokes under the gun mount, ink paid
// per frame of drawing, and the cases where nothing may be drawn or paid.
#include <gtest/gtest.h>

#include "tests/game/drawing/drawing_fixture.h"

namespace {

class LineCreatorTest : public DrawingFixture {};

struct Budget {
  const char* name;
  float budget;
  float wasteInk;
  int paidFrames;
  float inkLeft;
};

class InkBudgetTest : public DrawingFixture, public testing::WithParamInterface<Budget> {};

// A zero budget draws nothing; a budget below WasteInk buys one frame; the last paid frame may take
// the ink below zero, and drawing stops at the next.
INSTANTIATE_TEST_SUITE_P(Budgets, InkBudgetTest,
                         testing::Values(Budget{"Zero", 0.0f, 1.0f, 0, 0.0f}, Budget{"BelowWasteInk", 0.5f, 1.0f, 1, -0.5f},
                                         Budget{"ThreeFrames", 3.0f, 1.0f, 3, 0.0f},
                                         Budget{"LastFrameOverdraws", 2.5f, 1.0f, 3, -0.5f}),
                         [](const testing::TestParamInfo<Budget>& info) { return std::string(info.param.name); });

TEST_P(InkBudgetTest, HoldingTheFingerPaysEveryFrameUntilTheInkIsNoLongerAboveZero) {
  const Budget c = GetParam();
  BuildAtDrawing(c.budget, c.wasteInk);
  Press(kCentre);
  Step(8);
  EXPECT_EQ(static_cast<int>(waste.inkSeen.size()), c.paidFrames);
  EXPECT_FLOAT_EQ(lineCreator().CointInk, c.inkLeft);
  EXPECT_EQ(Strokes().size(), c.paidFrames > 0 ? 1u : 0u);
  // The ink is lowered before each raise.
  for (size_t i = 0; i < waste.inkSeen.size(); ++i)
    EXPECT_FLOAT_EQ(waste.inkSeen[i], c.budget - c.wasteInk * static_cast<float>(i + 1));
}

TEST_F(LineCreatorTest, AStrokeFollowsTheFingerUnderTheGunMountAtDepthTwo) {
  BuildAtDrawing(100.0f, 1.0f);
  const eng::Vec2 a = ScreenOf({-1.0f, 3.0f}), b = ScreenOf({0.5f, 3.5f}), c = ScreenOf({1.5f, 2.0f});
  Press(a);
  Step();
  Move(b);
  Step();
  Move(c);
  Step();
  Release(c);
  Step();

  const auto strokes = Strokes();
  ASSERT_EQ(strokes.size(), 1u);
  const auto& points = strokes[0]->positions();
  ASSERT_EQ(points.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const eng::Vec2 expected = WorldOf(std::array{a, b, c}[i]);
    EXPECT_NEAR(points[i].x, expected.x, 1e-4f);
    EXPECT_NEAR(points[i].y, expected.y, 1e-4f);
    EXPECT_EQ(points[i].z, 2.0f);
  }
  EXPECT_TRUE(strokes[0]->useWorldSpace);
  EXPECT_FLOAT_EQ(lineCreator().CointInk, 97.0f);  // three frames drawn; the release frame is not paid

  // A second press starts a second stroke.
  Press(a);
  Step();
  EXPECT_EQ(Strokes().size(), 2u);
}

TEST_F(LineCreatorTest, AStillFingerPaysButAddsNoPoint) {
  BuildAtDrawing(100.0f, 2.0f);
  Press(kCentre);
  Step(10);
  ASSERT_EQ(Strokes().size(), 1u);
  EXPECT_EQ(Strokes()[0]->positionCount(), 1);
  EXPECT_FLOAT_EQ(lineCreator().CointInk, 80.0f);
  EXPECT_EQ(waste.inkSeen.size(), 10u);
  // A tiny move stays within the spacing, a longer one adds a point.
  Move(kCentre + eng::Vec2(0.0f, 1.0f));
  Step();
  EXPECT_EQ(Strokes()[0]->positionCount(), 1);
  Move(kCentre + eng::Vec2(0.0f, 40.0f));
  Step();
  EXPECT_EQ(Strokes()[0]->positionCount(), 2);
}

TEST_F(LineCreatorTest, ATapWithinOneFrameLeavesAnEmptyStrokeAndSpendsNothing) {
  BuildAtDrawing(10.0f, 1.0f);
  Press(kCentre);
  Release(kCentre);
  Step(3);
  ASSERT_EQ(Strokes().size(), 1u);
  EXPECT_EQ(Strokes()[0]->positionCount(), 0);
  EXPECT_FLOAT_EQ(lineCreator().CointInk, 10.0f);
  EXPECT_TRUE(waste.inkSeen.empty());
}

TEST_F(LineCreatorTest, AStrokeDeletedWhileDrawnTakesNoMorePointsOrInk) {
  BuildAtDrawing(50.0f, 1.0f);
  Press(kCentre);
  Step(2);
  ASSERT_EQ(Strokes().size(), 1u);
  scene->Destroy(Strokes()[0]->gameObject());
  Step();  // the frame in which the stroke goes
  const float inkAfterDelete = lineCreator().CointInk;
  Move(kCentre + eng::Vec2(0.0f, 60.0f));
  Step(5);
  EXPECT_TRUE(Strokes().empty());
  EXPECT_FLOAT_EQ(lineCreator().CointInk, inkAfterDelete);
  // The next press draws again.
  Release(kCentre);
  Step();
  Press(kCentre);
  Step();
  EXPECT_EQ(Strokes().size(), 1u);
  EXPECT_FLOAT_EQ(lineCreator().CointInk, inkAfterDelete - 1.0f);
}

TEST_F(LineCreatorTest, NothingIsDrawnOrPaidWhileDrawingIsNotAllowed) {
  BuildAtDrawing(50.0f, 1.0f);
  LineCreator::SetIsDraw(false);
  Press(kCentre);
  Step(4);
  EXPECT_TRUE(Strokes().empty());
  EXPECT_FLOAT_EQ(lineCreator().CointInk, 50.0f);
}

}  // namespace
