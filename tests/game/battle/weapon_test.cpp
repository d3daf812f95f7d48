// The gun through the real scene: it fires only at "Enemy" colliders on its aim ray, through
// scenery, within the cadence of its weapon record, kicks back, and loses the level once when
// titans reach it.
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "game/battle/muzzle_flash.h"
#include "game/drawing/line_creator.h"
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
  BuildWithPistol(0.35f, 0.0f, 1.0f);
  const eng::Vec3 rest = weapon().transform().localPosition();
  weapon().time = 10.5f;
  eng::GameObject& target = BoxOnAim(30.0f, "Enemy");
  Step();
  EXPECT_EQ(weapon().TypeMoveGun, TypeMoveGun::RecoilGun);
  scene->Destroy(target);  // one shot only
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
        // A period of 0.04 s at 60 frames per second: every third frame (the timer must exceed it).
        CadenceCase{"Period", 0.04f, 0.0f, 1.0f, {0, 0, 1, 0, 0, 1, 0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponTest, TwoTitansReachingTheGunInOneFrameLoseOnce) {
  BuildWithPistol(0.35f, 0.0f, 1.0f);  // no shot is due in the two frames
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

namespace {

// A stroke drawn with the finger in the drawing phase becomes a solid part of the gun at the
// shooting position, and the gun made of it fires at an "Enemy" on its ray. Clearing the drawing
// afterwards removes the strokes only.
TEST_F(WeaponTest, DrawnStrokeBecomesTheGunAndFires) {
  BuildWithLevel([](Json& level) {
    level["CountWaveTitan"] = 9;
    level["TimeGenerationTitan"] = 1000.0;
    level["CountInk"] = 500;
  });
  StepSeconds(1.0f);  // the drawing window is up
  ASSERT_TRUE(LineCreator::IsDraw());
  Press({140.0f, 420.0f});
  Step();
  for (int i = 1; i <= 6; ++i) {
    Move({140.0f + 25.0f * static_cast<float>(i), 420.0f + 6.0f * static_cast<float>(i)});
    Step();
  }
  Release({290.0f, 456.0f});
  Step();
  eng::GameObject& mount = *parts.gunMount;
  const auto strokes = mount.GetComponentsInChildren<eng::LineRenderer>();
  ASSERT_EQ(strokes.size(), 1u);
  eng::LineRenderer& line = *strokes.front();
  ASSERT_GT(line.positionCount(), 2);
  EXPECT_TRUE(line.useWorldSpace);
  eng::GameObject& keep = scene->CreateObject("NotAStroke", &mount.transform());

  LineCreator::SetIsDraw(false);
  StartBattle();
  EXPECT_FALSE(line.useWorldSpace);
  EXPECT_EQ(line.startWidth, 0.3f);
  EXPECT_EQ(line.endWidth, 0.3f);
  EXPECT_EQ(line.transform().localPosition(), eng::Vec3(0.0f));
  const auto* solid = line.gameObject().GetComponentInChildren<eng::MeshRenderer>();
  ASSERT_NE(solid, nullptr);
  EXPECT_GT(solid->mesh->triangleCount(), 0);
  EXPECT_NEAR(glm::distance(mount.transform().position(), parts.shotingPosition->transform().position()), 0.0f, 1e-4f);
  EXPECT_EQ(mount.transform().localScale(), eng::Vec3(0.05f));
  EXPECT_TRUE(weapon().enabled());
  EXPECT_TRUE(weapon().MuzzlePicture->activeSelf());

  // The flash sits just ahead of the drawing's tip: the stroke drawn rightwards ends furthest ahead.
  const eng::Vec3 tip = line.transform().TransformPoint(line.GetPosition(line.positionCount() - 1));
  const eng::Vec3 ahead = weapon().muzzle->transform().forward();
  EXPECT_LT(glm::distance(weapon().flash->transform().position(), tip + ahead * 0.45f), 0.02f);

  Step(12);
  EXPECT_EQ(ShotsPerFrame(30), std::vector<int>(30, 0));
  BoxOnAim(25.0f, "Enemy");
  std::vector<int> shots;
  int flashing = 0;
  for (int i = 0; i < 30; ++i) {
    shots.push_back(ShotsPerFrame(1).front());
    flashing += weapon().flash->star->activeSelf() ? 1 : 0;
    if (shots.back() == 1) {
      EXPECT_TRUE(weapon().flash->star->activeSelf()) << "no flash at the shot of frame " << i;
    }
  }
  EXPECT_GT(std::count(shots.begin(), shots.end(), 1), 0);
  EXPECT_LT(flashing, 30);  // it goes out between shots

  eng::Ref<eng::GameObject> stroke = &line.gameObject();
  battle().ClearAllLine();
  Step();
  EXPECT_FALSE(stroke);
  EXPECT_TRUE(keep.IsAlive());
}

}  // namespace
