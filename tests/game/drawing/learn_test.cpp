// The drawing tutorial in the running game: the hand's route over the outline, the level ids on
// which it runs, and the first press that ends it.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/drawing/learn.h"
#include "game/drawing/polygon_outline.h"
#include "tests/game/game_fixture.h"

namespace {

class LearnTest : public GameFixture {
 protected:
  eng::GameObject& Tutorial() { return parts.learn->gameObject(); }
  eng::Transform& Hand() { return *Tutorial().transform().Find("Hand"); }
  // Returned by reference, so a test can swap the points of the running tutorial.
  std::vector<eng::Vec2>& Outline() { return Tutorial().GetComponent<PolygonOutline>()->points; }
};

TEST_F(LearnTest, TheHandLoopsBackwardsOverTheOutlineAndNeverVisitsItsFirstPoint) {
  Build(ShippedAssets(), {.debugLevel = 0});
  const eng::Vec2 A{0, 0}, B{2, 0}, C{2, 2}, D{0, 2};
  // Replaced before the first frame is stepped, so the hand takes its route from these corners.
  Outline() = {A, B, C, D};

  std::vector<char> visited;  // corners the hand passed within 0.1 of, in order
  float closestToA = 1e9f;
  for (int frame = 0; frame < 200; ++frame) {
    Step();
    const eng::Vec3 local = Hand().localPosition();
    ASSERT_EQ(local.z, 0.0f);
    const eng::Vec2 at(local);
    closestToA = std::min(closestToA, glm::distance(at, A));
    // A corner is noted once while the hand stays near it for several frames; it counts again
    // after another corner.
    for (const auto& [name, corner] : {std::pair{'B', B}, std::pair{'C', C}, std::pair{'D', D}})
      if (glm::distance(at, corner) <= 0.1f && (visited.empty() || visited.back() != name)) visited.push_back(name);
  }
  ASSERT_GE(visited.size(), 7u);
  // The route runs from the last point down to the second, then heads back to the last: D, C, B
  // and D again.
  EXPECT_EQ(std::string(visited.begin(), visited.begin() + 7), "DCBDCBD");
  // On the straight way from B to D the hand comes nearest to A at (1, 1), about 1.41 away; a
  // route through A would bring it near 0.
  EXPECT_GT(closestToA, 1.0f) << "the route skips the outline's first point";
  EXPECT_TRUE(Tutorial().activeSelf());
}

TEST_F(LearnTest, RunsOnTheFirstTwoLevelsAndSwitchesItselfOffAboveLevelTwo) {
  struct Case {
    int levelId;
    bool activatedByLoader;
    bool activeAfterStart;  // when it is active at its first frame
  };
  // On id 2 the loader leaves the tutorial off, but it stays on once activated; on id 3 it
  // switches itself off.
  for (const Case c : {Case{0, true, true}, Case{1, true, true}, Case{2, false, true}, Case{3, false, false}}) {
    SCOPED_TRACE(testing::Message() << "level id " << c.levelId);
    Build(ShippedAssets(), {.debugLevel = c.levelId});
    Step();
    EXPECT_EQ(Tutorial().activeSelf(), c.activatedByLoader);
    // Switched on by hand, to reach the tutorial's own check of the level even where the loader
    // left it off.
    Tutorial().SetActive(true);
    Step(2);
    EXPECT_EQ(Tutorial().activeSelf(), c.activeAfterStart);
  }
}

TEST_F(LearnTest, TheFirstPressEndsTheTutorial) {
  Build(ShippedAssets(), {.debugLevel = 0});
  StepSeconds(1.0f);
  ASSERT_TRUE(Tutorial().activeSelf());
  const eng::Vec3 before = Hand().localPosition();
  Step();
  EXPECT_NE(Hand().localPosition(), before) << "the hand is moving";
  Press({40.0f, 40.0f});
  Step();
  EXPECT_FALSE(Tutorial().activeSelf());
  Release({40.0f, 40.0f});
  // Lifting the finger and waiting must not bring the tutorial back.
  StepSeconds(0.5f);
  EXPECT_FALSE(Tutorial().activeSelf());
}

TEST_F(LearnTest, AnOutlineWithoutPointsLeavesTheHandStillWithAWarning) {
  Build(ShippedAssets(), {.debugLevel = 0});
  // Emptied before the first frame, so there is no corner to head for.
  Outline().clear();
  const eng::Vec3 before = Hand().localPosition();
  Step(10);
  EXPECT_EQ(Hand().localPosition(), before);
  EXPECT_TRUE(log.Contains("the tutorial outline has no points"));
}

}  // namespace
