// The air strike through the real scene: the charge fills over 30 s of battle only, a strike sends
// a bomber towards the battle place dropping bombs alternately to either side, bombs hurt titans,
// and bombers and bombs are gone when the battle phase ends.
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
    BuildWithLevel([](Json& level) { level["CountWaveTitan"] = 20; level["TimeGenerationTitan"] = 1000.0; });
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
  scene->Frame(frame);
  EXPECT_EQ(raid->filedImg->fillAmount(), 1.0f);
  EXPECT_FALSE(raid->IsReadyAirStrike);
  scene->Frame(frame);
  EXPECT_TRUE(raid->IsReadyAirStrike);
  EXPECT_TRUE(raid->buttonAirRaid->interactable);
  raid->RestartAirStrike();  // a new level empties the charge but keeps the strike
  EXPECT_EQ(raid->filedImg->fillAmount(), 0.0f);
  EXPECT_TRUE(raid->IsReadyAirStrike);
}

TEST_F(AirRaidTest, BomberFliesToThePlaceDroppingBombsOnAlternateSides) {
  StartBattle();
  Step(12);
  Airplane& plane = Strike();
  const eng::Vec3 place = battle().Places().front().RespawnPoint;
  EXPECT_EQ(plane.endPoint(), eng::Vec3(place.x, 70.0f, place.z));
  EXPECT_EQ(plane.transform().position().y, 60.0f);
  std::vector<float> sides;
  for (int frame = 0; frame < 80 && sides.size() < 4; ++frame) {
    const int dropped = plane.countBomb();
    Step();
    if (plane.countBomb() == dropped) continue;
    // The newest bomb has not moved yet: it hangs beside the bomber.
    Bomb* newest = nullptr;
    for (Bomb* bomb : scene->FindObjectsOfType<Bomb>())
      if (glm::distance(bomb->transform().position(), plane.transform().position()) < 1.01f) newest = bomb;
    ASSERT_NE(newest, nullptr);
    sides.push_back(newest->transform().position().x - plane.transform().position().x);
  }
  ASSERT_EQ(sides.size(), 4u);
  for (size_t i = 0; i < sides.size(); ++i) EXPECT_NEAR(sides[i], i % 2 == 0 ? 1.0f : -1.0f, 1e-4f) << "bomb " << i;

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
