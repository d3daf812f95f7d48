// The gun through the real scene: it fires only at "Enemy" colliders on its aim ray, through
// scenery, within the cadence of its weapon record, kicks back, and loses the level once when
// titans reach it.
#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "tests/game/battle/battle_fixture.h"

namespace {

class WeaponTest : public BattleFixture {
 protected:
  // The first level, armed with a pistol of these firing values.
  void BuildWithPistol(float rateOfFire, float delay, float countBullet) {
    BuildWithLevel([](Json& level) { level["CountWaveTitan"] = 50; level["TimeGenerationTitan"] = 1000.0; },
                   [&](const std::filesystem::path& assets) {
                     EditJson(assets / "weapons" / "pistol.json", [&](Json& j) {
                       j["weaponData"]["RateOfFire"] = rateOfFire;
                       j["weaponData"]["Delay"] = delay;
                       j["weaponData"]["CountBullet"] = countBullet;
                     });
                   });
    StartBattle();
    Step(12);  // the ride has placed the rig at its start
  }
};

TEST_F(WeaponTest, FiresOnlyAtEnemiesOnTheRayEvenBehindAWall) {
  BuildWithPistol(0.0f, 0.0f, 1.0f);
  EXPECT_EQ(ShotsPerFrame(5), std::vector<int>(5, 0));
  BoxOnAim(15.0f, "Untagged", eng::Vec3(6.0f));
  EXPECT_EQ(ShotsPerFrame(5), std::vector<int>(5, 0));
  BoxOnAim(30.0f, "Enemy");
  EXPECT_EQ(ShotsPerFrame(5), std::vector<int>(5, 1));
  BattleManager::SetIsBattle(false);
  EXPECT_EQ(ShotsPerFrame(5), std::vector<int>(5, 0));
}

TEST_F(WeaponTest, EachShotKicksTheGunBackAndItReturns) {
  BuildWithPistol(10.0f, 0.0f, 1.0f);
  const eng::Vec3 rest = weapon().transform().localPosition();
  weapon().time = 10.5f;
  BoxOnAim(30.0f, "Enemy");
  Step();
  EXPECT_EQ(weapon().TypeMoveGun, TypeMoveGun::RecoilGun);
  Step(3);
  EXPECT_LT(weapon().transform().localPosition().z, rest.z - 0.05f);
  StepSeconds(1.0f);
  EXPECT_EQ(weapon().TypeMoveGun, TypeMoveGun::None);
  EXPECT_NEAR(glm::distance(weapon().transform().localPosition(), rest), 0.0f, 0.02f);
}

struct CadenceCase {
  const char* name;
  float rateOfFire, delay, countBullet;
  std::vector<int> shots;  // per frame, at 60 frames per second
};

class CadenceTest : public WeaponTest, public ::testing::WithParamInterface<CadenceCase> {};

TEST_P(CadenceTest, ShotsFollowTheWeaponRecord) {
  const CadenceCase& c = GetParam();
  BuildWithPistol(c.rateOfFire, c.delay, c.countBullet);
  BoxOnAim(30.0f, "Enemy");
  EXPECT_EQ(ShotsPerFrame(static_cast<int>(c.shots.size())), c.shots);
}

INSTANTIATE_TEST_SUITE_P(
    Records, CadenceTest,
    ::testing::Values(
        // A fire period of 0 fires in every aimed frame.
        CadenceCase{"EveryFrame", 0.0f, 0.0f, 1.0f, std::vector<int>(8, 1)},
        // 2.5 shots per burst make bursts of three; the pause then runs six frames past 0.09 s.
        CadenceCase{"BurstsOfThree", 0.0f, 0.09f, 2.5f, {1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1}},
        // No shots per burst: the pause keeps resetting itself and nothing is fired.
        CadenceCase{"NoShotsPerBurst", 0.0f, 0.05f, 0.0f, std::vector<int>(12, 0)},
        // A period of 0.04 s at 60 frames per second: every third frame (the timer must exceed it).
        CadenceCase{"Period", 0.04f, 0.0f, 1.0f, {0, 0, 1, 0, 0, 1, 0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponTest, TwoTitansReachingTheGunInOneFrameLoseOnce) {
  BuildWithPistol(100.0f, 0.0f, 1.0f);
  const eng::Transform& gun = weapon().transform();
  const eng::Vec3 ahead = gun.position() + gun.forward() * 3.0f;
  TitanController& first = PlaceTitan(eng::Vec3(ahead.x - 1.0f, 0.0f, ahead.z));
  TitanController& second = PlaceTitan(eng::Vec3(ahead.x + 1.5f, 0.0f, ahead.z));
  Step(2);
  EXPECT_TRUE(Weapon::IsLose);
  EXPECT_FALSE(BattleManager::IsBattle());
  EXPECT_TRUE(TitanController::IsStopMove);
  const int stopped = (first.agent->isStopped ? 1 : 0) + (second.agent->isStopped ? 1 : 0);
  EXPECT_EQ(stopped, 1);  // only the titan that triggered the loss stands still
}

}  // namespace
