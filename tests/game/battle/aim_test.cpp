// Finding and reaching the titans: arrows at the screen edge point to titans out of view, and the
// aim reaches as far either way wherever the player stood aiming when a place was reached.
#include "engine/control/pitch_yaw_control.h"
#include "engine/control/pitch_yaw_touch_driver.h"
#include "game/ui/titan_edge_arrows.h"
#include "tests/game/battle/battle_fixture.h"

namespace {

class AimTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    BuildWithLevel([](Json& level) { level["CountWaveTitan"] = 20; level["TimeGenerationTitan"] = 1000.0; });
    StepSeconds(0.5f);  // the drawing screen is up: starting the battle now turns the camera for good
    StartBattle();
    HoldFire();
    Step();
    arrows = scene->FindObjectOfType<TitanEdgeArrows>();
    ASSERT_NE(arrows, nullptr);
  }

  void Enlist(const eng::Vec3& offset) {
    const eng::Vec3 at = parts.camera->transform().position() + offset;
    battle().titanControllers.emplace_back(&PlaceTitan({at.x, 0.0f, at.z}));
  }

  TitanEdgeArrows* arrows = nullptr;
};

TEST_F(AimTest, ArrowsAtTheEdgePointToTitansOutOfView) {
  Enlist({0.0f, 0.0f, 30.0f});  // in plain view: no arrow
  Step();
  EXPECT_TRUE(arrows->Arrows().empty());

  struct Case {
    const char* where;
    eng::Vec3 offset;
    eng::Vec2 way;  // roughly
  };
  for (const Case& c : {Case{"right", {60.0f, 0.0f, 10.0f}, {1.0f, 0.0f}}, Case{"left", {-60.0f, 0.0f, 10.0f}, {-1.0f, 0.0f}},
                        Case{"behind", {0.0f, 0.0f, -30.0f}, {0.0f, -1.0f}},
                        Case{"behind to the right", {40.0f, 0.0f, -20.0f}, {0.707f, -0.707f}}}) {
    while (battle().titanControllers.size() > 1) battle().titanControllers.pop_back();
    Enlist(c.offset);
    Step();
    const auto shown = arrows->Arrows();
    ASSERT_EQ(shown.size(), 1u) << c.where;
    EXPECT_GT(glm::dot(shown[0].direction, c.way), 0.7f) << c.where;
    const eng::Vec2 tip = shown[0].tip;
    const float w = static_cast<float>(parts.camera->pixelWidth()), h = static_cast<float>(parts.camera->pixelHeight());
    const float toEdge = std::min({tip.x, w - tip.x, tip.y, h - tip.y});
    EXPECT_NEAR(toEdge, arrows->margin, 1.0f) << c.where << ": the arrow is not at the edge";
  }
  BattleManager::SetIsBattle(false);
  EXPECT_TRUE(arrows->Arrows().empty());
}

// Arriving at a place with the rig still turned far to one side, the player can turn the same
// way further again.
TEST_F(AimTest, ArrivalCentresTheAimReachOnTheCurrentAim) {
  auto* control = battle().aimControl->GetComponent<eng::PitchYawControl>();
  ASSERT_NE(control, nullptr);
  control->Turn(70.0f, 0.0f);
  control->Turn(70.0f, 0.0f);
  const float before = control->Yaw;
  EXPECT_LT(before, 140.0f);  // held at the limit
  battle().EnableControl();
  control->Turn(60.0f, 0.0f);
  EXPECT_FLOAT_EQ(control->Yaw, before + 60.0f);
  control->Turn(-200.0f, 0.0f);
  EXPECT_FLOAT_EQ(control->Yaw, before - 80.0f);
}

}  // namespace
