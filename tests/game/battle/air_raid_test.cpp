// The air strike through the real scene: the charge fills over 30 s of battle only, a strike sends
// a bomber high above the battle place dropping bombs at its cadence alternately to either side,
// bombs hurt titans, and bombers and bombs are gone when the battle phase ends.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/battle/air_raid.h"
#include "game/battle/airplane.h"
#include "game/battle/bomb.h"
#include "tests/game/battle/battle_fixture.h"

namespace {

class AirRaidTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    BuildWithoutSpawns();
    raid = parts.inGameGroup->GetComponentInChildren<AirRaid>(true);
    ASSERT_NE(raid, nullptr);
  }

  // Strikes at once, as a press on a charged button would.
  Airplane& Strike() {
    raid->AirStrike();
    auto planes = scene->FindObjectsOfType<Airplane>();
    EXPECT_EQ(planes.size(), 1u);
    return *planes.front();
  }

  AirRaid* raid = nullptr;
};

TEST_F(AirRaidTest, ChargeFillsOverThirtySecondsOfBattleOnly) {
  for (int i = 0; i < 10; ++i) scene->Frame(0.5f);
  EXPECT_EQ(raid->filedImg->fillAmount(), 0.0f);  // no battle yet
  StartBattle();
  // Frames of 30/64 s fill exactly 1/64 each: the 64th completes the 30 seconds.
  const float frame = 30.0f / 64.0f;
  for (int i = 0; i < 63; ++i) scene->Frame(frame);
  EXPECT_LT(raid->filedImg->fillAmount(), 1.0f);
  EXPECT_FALSE(raid->buttonAirRaid->interactable);
  EXPECT_EQ(raid->transform().localScale(), eng::Vec3(1.0f));  // a charging button holds still
  scene->Frame(frame);
  EXPECT_EQ(raid->filedImg->fillAmount(), 1.0f);
  EXPECT_FALSE(raid->IsReadyAirStrike);
  scene->Frame(frame);
  EXPECT_TRUE(raid->IsReadyAirStrike);
  EXPECT_TRUE(raid->buttonAirRaid->interactable);
  float biggest = 1.0f;
  for (int i = 0; i < 60; ++i) {
    Step();
    biggest = std::max(biggest, raid->transform().localScale().x);
  }
  EXPECT_GT(biggest, 1.03f);  // a ready one pulses
  raid->RestartAirStrike();  // a new level empties the charge but keeps the strike
  EXPECT_EQ(raid->filedImg->fillAmount(), 0.0f);
  EXPECT_TRUE(raid->IsReadyAirStrike);
}

// The bomber sets off 60 units above the player, climbs to 70 on its way to the point above the
// battle place and is gone there; with no titan anywhere it still drops a bomb every RateOfFire
// seconds from launch, alternately 1 unit to either side.
TEST_F(AirRaidTest, BomberFliesHighToThePlaceBombingAtItsCadence) {
  StartBattle();
  HoldFire();
  Step();
  ASSERT_TRUE(scene->FindObjectsOfType<TitanController>().empty());
  const eng::Vec3 from = parts.camera->transform().position();
  const eng::Vec3 place = battle().Places().front().RespawnPoint;
  Airplane& plane = Strike();
  const float rateOfFire = plane.RateOfFire;
  EXPECT_EQ(plane.transform().position(), eng::Vec3(from.x, 60.0f, from.z));
  const eng::Vec3 end = plane.endPoint();
  EXPECT_EQ(end, eng::Vec3(place.x, 70.0f, place.z));

  eng::Ref<Airplane> bomber = &plane;
  std::vector<float> sides, times;
  float flown = 0.0f;
  eng::Vec3 last = plane.transform().position();
  while (bomber && flown < 60.0f) {
    const int dropped = plane.countBomb();
    last = plane.transform().position();
    Step();
    flown += kDt;
    if (!bomber || plane.countBomb() == dropped) continue;
    Bomb* newest = nullptr;
    for (Bomb* bomb : scene->FindObjectsOfType<Bomb>())
      if (std::abs(bomb->transform().position().y - plane.transform().position().y) < 1e-4f &&
          glm::distance(bomb->transform().position(), plane.transform().position()) < 1.01f)
        newest = bomb;
    ASSERT_NE(newest, nullptr);
    sides.push_back(newest->transform().position().x - plane.transform().position().x);
    times.push_back(flown);
  }
  EXPECT_FALSE(bomber) << "the bomber never arrived";
  EXPECT_LT(glm::distance(last, end), 0.5f);
  ASSERT_GE(sides.size(), 3u);
  for (size_t i = 0; i < sides.size(); ++i) EXPECT_NEAR(sides[i], i % 2 == 0 ? 1.0f : -1.0f, 1e-4f) << "bomb " << i;
  // The bomb timer fires on the first frame past RateOfFire and starts again from 0.
  for (size_t i = 0; i < times.size(); ++i) {
    const float gap = times[i] - (i == 0 ? 0.0f : times[i - 1]);
    EXPECT_GE(gap, rateOfFire - 1e-4f) << "bomb " << i;
    EXPECT_LE(gap, rateOfFire + kDt * 1.01f) << "bomb " << i;
  }
}

TEST_F(AirRaidTest, BombersAndBombsGoWhenTheBattleEnds) {
  StartBattle();
  HoldFire();
  Step();
  Strike();
  StepSeconds(1.0f);
  ASSERT_FALSE(scene->FindObjectsOfType<Bomb>().empty());
  BattleManager::SetIsBattle(false);
  Step();
  EXPECT_TRUE(scene->FindObjectsOfType<Airplane>().empty());
  EXPECT_TRUE(scene->FindObjectsOfType<Bomb>().empty());
}

// The travel index a ride leaves past its last place must not disable strikes on the standing
// levels after it.
TEST_F(AirRaidTest, StandingLevelAfterARideStrikesItsPlace) {
  StartBattle();
  ride().index = static_cast<int>(battle().Places().size());
  BattleManager::EnableMoveInLevel = false;
  Airplane& plane = Strike();
  const eng::Vec3 place = battle().Places().front().RespawnPoint;
  EXPECT_EQ(plane.endPoint(), eng::Vec3(place.x, 70.0f, place.z));
}

TEST_F(AirRaidTest, BombOnATitanDealsTheDirectBlowAndTheBlast) {
  StartBattle();
  HoldFire();
  TitanController& titan = PlaceTitan({0.0f, 0.0f, 30.0f}, 5000.0f);
  Step();
  scene->Instantiate(*parts.assets->templates.at("airRaid/bomb"), {0.0f, 9.0f, 30.0f}, eng::IdentityQuat());
  StepSeconds(1.5f);
  // 1000 for the direct hit and the bomb's own damage for the one titan collider in the blast.
  EXPECT_EQ(titan.Health, 5000.0f - 1000.0f - 150.0f);
}

}  // namespace
