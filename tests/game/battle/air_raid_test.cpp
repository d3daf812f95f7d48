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

// The bomber comes into view over the titans, saves its bombs for them, dropping them alternately
// to either side, and flies on past the place into the haze.
TEST_F(AirRaidTest, BomberCrossesTheSkyBombingTheTitansOnAlternateSides) {
  StepSeconds(0.5f);  // the drawing screen is up: starting the battle now turns the camera for good
  StartBattle();
  HoldFire();
  Step(12);
  const eng::Vec3 from = parts.camera->transform().position();
  const eng::Vec3 place = battle().Places().front().RespawnPoint;
  // Two titans standing on the bomber's way, well short of the place.
  for (float along : {0.45f, 0.6f}) {
    const eng::Vec3 at = from + (place - from) * along;
    battle().titanControllers.emplace_back(&PlaceTitan({at.x, 0.0f, at.z}, 1e6f));
  }
  Step();
  Airplane& plane = Strike();
  const eng::Vec2 way = glm::normalize(eng::Vec2(place.x - from.x, place.z - from.z));
  const eng::Vec2 end(plane.endPoint().x - from.x, plane.endPoint().z - from.z);
  EXPECT_GT(glm::dot(end, way), glm::distance(eng::Vec2(place.x, place.z), eng::Vec2(from.x, from.z)) + 100.0f);
  EXPECT_NEAR(end.x * way.y - end.y * way.x, 0.0f, 1e-3f);  // straight on over the place

  eng::Ref<Airplane> bomber = &plane;
  std::vector<float> sides;
  bool seen = false;
  for (int frame = 0; frame < 600 && bomber; ++frame) {
    const int dropped = plane.countBomb();
    Step();
    if (!bomber) break;
    const eng::Vec3 view = parts.camera->WorldToViewportPoint(plane.transform().position());
    seen = seen || (view.z > 0.0f && view.x > 0.0f && view.x < 1.0f && view.y > 0.0f && view.y < 1.0f);
    if (plane.countBomb() == dropped) continue;
    Bomb* newest = nullptr;
    for (Bomb* bomb : scene->FindObjectsOfType<Bomb>())
      if (glm::distance(bomb->transform().position(), plane.transform().position()) < 1.01f) newest = bomb;
    ASSERT_NE(newest, nullptr);
    sides.push_back(newest->transform().position().x - plane.transform().position().x);
    float nearest = 1e9f;
    for (const auto& titan : battle().titanControllers) {
      const eng::Vec3 t = titan->transform().position(), b = newest->transform().position();
      nearest = std::min(nearest, glm::distance(eng::Vec2(t.x, t.z), eng::Vec2(b.x, b.z)));
    }
    EXPECT_LT(nearest, 3.5f) << "bomb " << sides.size() << " dropped away from the titans";
  }
  EXPECT_TRUE(seen) << "the bomber never crossed the view";
  ASSERT_GE(sides.size(), 2u);
  for (size_t i = 0; i < sides.size(); ++i) EXPECT_NEAR(sides[i], i % 2 == 0 ? 1.0f : -1.0f, 1e-4f) << "bomb " << i;
}

TEST_F(AirRaidTest, BombersAndBombsGoWhenTheBattleEnds) {
  StartBattle();
  HoldFire();
  const eng::Vec3 from = parts.camera->transform().position();
  const eng::Vec3 ahead = from + (battle().Places().front().RespawnPoint - from) * 0.3f;
  battle().titanControllers.emplace_back(&PlaceTitan({ahead.x, 0.0f, ahead.z}, 1e6f));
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
  const eng::Vec3 from = parts.camera->transform().position();
  const eng::Vec3 place = battle().Places().front().RespawnPoint;
  const eng::Vec2 way = glm::normalize(eng::Vec2(place.x - from.x, place.z - from.z));
  const eng::Vec2 end(plane.endPoint().x - from.x, plane.endPoint().z - from.z);
  EXPECT_NEAR(end.x * way.y - end.y * way.x, 0.0f, 1e-3f);
  EXPECT_GT(glm::dot(end, way), 0.0f);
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
