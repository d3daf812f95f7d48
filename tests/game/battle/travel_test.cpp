// Travelling levels through the real scene: each battle place spawns its quota, nothing spawns on
// the ride, the rig stops at the path's triggers, and the end of the path is the final stop.
#include "engine/path/spline_follower.h"
#include "engine/ui/canvas_group.h"
#include "game/drawing/create_gun_screen.h"
#include "game/ui/pause_window.h"
#include "tests/game/battle/battle_fixture.h"

namespace {

class TravelTest : public BattleFixture {
 protected:
  // A travelling first level on a straight 20-unit path with the given stops and two places.
  // With `confirm` the battle starts as a player starts it, confirming on the drawing screen.
  void BuildTravelling(const std::vector<float>& triggers, int perPlace, int wave, float interval, float afterTransition,
                       bool confirm = false) {
    BuildWithLevel(
        [&](Json& level) {
          level["EnableMovingInLevel"] = true;
          level["CountTitanAtMovingTitan"] = perPlace;
          level["CountWaveTitan"] = wave;
          level["TimeGenerationTitan"] = interval;
          level["TimeAfterTransition"] = afterTransition;
          level["IsLookAtCamera"] = true;
          level["SpeedMoveInLevel"] = 40.0;
          level["prefabPathMove"] = "testLine";
          level["ListRespawnPoints"] = Json::array({{{"RespawnPoint", {10, 0, 40}}, {"Direction", "Top"}},
                                                    {{"RespawnPoint", {0, 0, 60}}, {"Direction", "Left"}}});
        },
        [&](const std::filesystem::path& assets) {
          WriteFile(assets / "paths" / "testLine.json",
                    Json{{"points", {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}}, {"triggers", triggers}}.dump());
        });
    if (!confirm) {
      StartBattle();
      return;
    }
    StepSeconds(1.0f);
    parts.createGunScreen->GetComponent<CreateGunScreen>()->CreateGun();
    Step();
  }

  void KillAll() {
    for (const auto& titan : battle().titanControllers)
      if (titan) titan->GetDamage(1.0e6f);
  }
};

TEST_F(TravelTest, LevelThatStaysPutLooksAtItsPlaceWhenTheBattleStarts) {
  BuildWithLevel([](Json& level) { level["CountWaveTitan"] = 3; level["TimeGenerationTitan"] = 1000.0; });
  EXPECT_FALSE(ride().enabled());
  StartBattle();
  StepSeconds(0.25f);
  const eng::Transform& camera = parts.camera->transform();
  const eng::Vec3 toPlace = glm::normalize(battle().Places().front().RespawnPoint - camera.position());
  EXPECT_NEAR(glm::dot(camera.forward(), toPlace), 1.0f, 1e-4f);
  EXPECT_FALSE(ride().splineFollower->enabled());
}

TEST_F(TravelTest, FirstPlaceRowRunsAlongMinusXInStepsOfFour) {
  BuildTravelling({0.5f}, 1, 2, 0.0f, 0.0f);
  const std::vector<eng::Vec3> row = battle().respawnRow();
  ASSERT_EQ(row.size(), 6u);
  for (size_t i = 0; i < row.size(); ++i) EXPECT_EQ(row[i], eng::Vec3(10.0f - 4.0f * static_cast<float>(i), 0.0f, 40.0f));
}

TEST_F(TravelTest, EachPlaceSpawnsItsQuotaAndNothingSpawnsOnTheRide) {
  BuildTravelling({0.5f}, 3, 6, 1.0f, 0.75f);
  StepSeconds(4.0f);
  EXPECT_EQ(battle().CurrCountTitan, 3);
  EXPECT_TRUE(battle().StopGeneration);
  EXPECT_EQ(battle().spawnTimer(), 0.75f);
  KillAll();
  StepSeconds(1.05f);  // the deaths are announced: the ride begins
  EXPECT_FALSE(BattleManager::IsBattle());
  EXPECT_EQ(ride().index, 1);
  int frames = 0;
  while (battle().indexRespawn() == 0 && frames < 200) {
    Step();
    ++frames;
    EXPECT_EQ(battle().CurrCountTitan, 3);
  }
  ASSERT_EQ(battle().indexRespawn(), 1);  // arrived at the second place
  EXPECT_TRUE(BattleManager::IsBattle());
  const std::vector<eng::Vec3> row = battle().respawnRow();
  ASSERT_EQ(row.size(), 6u);
  EXPECT_EQ(row[2], eng::Vec3(0.0f, 0.0f, 56.0f));  // later places: along -Z in steps of 2
  // The timer stood at 0.75 s: the next titan comes once more than 0.25 s of battle have passed.
  frames = 0;
  while (battle().CurrCountTitan == 3 && frames < 60) {
    Step();
    ++frames;
  }
  EXPECT_GE(frames, 15);
  EXPECT_LE(frames, 17);
}

// The pause button stays on the screen between the battle places, and pausing there holds the ride.
TEST_F(TravelTest, ThePauseButtonStaysAndWorksOnTheRide) {
  BuildTravelling({0.5f}, 1, 2, 0.0f, 0.0f, true);
  const auto* pauseGroup = parts.pauseWindow->pauseButtonGroup.Get();
  StepSeconds(0.3f);
  ASSERT_EQ(battle().titanControllers.size(), 1u);
  EXPECT_EQ(pauseGroup->alpha(), 1.0f) << "in battle";
  KillAll();
  StepSeconds(1.1f);
  ASSERT_TRUE(ride().splineFollower->enabled()) << "on the ride";
  ASSERT_FALSE(BattleManager::IsBattle());
  EXPECT_EQ(pauseGroup->alpha(), 1.0f) << "on the ride";
  EXPECT_TRUE(pauseGroup->blocksRaycasts);

  ClickButton(*parts.pauseButton);
  ASSERT_TRUE(Tolvik::UI::PauseWindow::IsPaused);
  const eng::Vec3 at = parts.cameraRig->transform().position();
  Step(30);
  EXPECT_EQ(parts.cameraRig->transform().position(), at) << "the ride stands still";
  KeyDown(eng::KeyCode::Escape);
  ASSERT_FALSE(Tolvik::UI::PauseWindow::IsPaused);
  Step(5);
  EXPECT_NE(parts.cameraRig->transform().position(), at) << "and goes on";
}

// Whether the last stop is a trigger at the very end or the end of the path itself, the rig stops
// exactly once there and the level is won.
class TravelEndTest : public TravelTest, public ::testing::WithParamInterface<std::vector<float>> {};

TEST_P(TravelEndTest, TheEndOfThePathIsOneFinalStop) {
  BuildTravelling(GetParam(), 1, 2, 0.0f, 0.0f);
  const int levelBefore = Tolvik::Utils::StaticManager::levelID;
  for (int place = 0; place < 2; ++place) {
    StepSeconds(0.3f);
    ASSERT_EQ(battle().titanControllers.size(), 1u) << "place " << place;
    KillAll();
    StepSeconds(2.0f);
  }
  EXPECT_EQ(battle().indexRespawn(), 2);
  EXPECT_NEAR(ride().splineFollower->percent(), 1.0, 1e-6);
  EXPECT_FALSE(ride().splineFollower->enabled());
  EXPECT_EQ(Tolvik::Utils::StaticManager::levelID, levelBefore + 1);
  EXPECT_FALSE(BattleManager::IsBattle());
  EXPECT_TRUE(battle().respawnRow().empty());  // the final stop moved past the last place

  // A level that stays put, played next, spawns on the first row instead of an empty one.
  BattleManager::EnableMoveInLevel = false;
  battle().RestarGame();
  EXPECT_EQ(battle().respawnRow().size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(Paths, TravelEndTest,
                         ::testing::Values(std::vector<float>{0.5f, 1.0f}, std::vector<float>{0.5f}));

}  // namespace
