// Waves through the real scene: spawn timing, mini-bosses, deaths counted towards the win, and a
// level reset while titans are alive or still falling.
#include <set>

#include "engine/physics/rigidbody.h"
#include "game/ui/level_progression.h"
#include "game/ui/ui_manager.h"
#include "tests/game/battle/battle_fixture.h"

namespace {

class SpawningTest : public BattleFixture {};

TEST_F(SpawningTest, LevelWithoutTitansIsWonOnTheFirstBattleFrame) {
  BuildWithLevel([](Json& level) { level["CountWaveTitan"] = 0; });
  const int levelBefore = Tolvik::Utils::StaticManager::levelID;
  StartBattle();
  EXPECT_TRUE(BattleManager::IsBattle());
  Step();
  EXPECT_FALSE(BattleManager::IsBattle());
  EXPECT_EQ(Tolvik::Utils::StaticManager::levelID, levelBefore + 1);
  EXPECT_EQ(battle().CurrCountTitan, 1);  // the win is declared once
  Step(5);
  EXPECT_EQ(Tolvik::Utils::StaticManager::levelID, levelBefore + 1);
}

TEST_F(SpawningTest, TitansSpawnOnTheFirstFrameAfterTheInterval) {
  BuildWithLevel([](Json& level) {
    level["CountWaveTitan"] = 3;
    level["TimeGenerationTitan"] = 2.0;
  });
  StartBattle();
  battle().SetSpawnTimer(0.0f);
  // Quarter-second frames add up exactly: 2 s pass at the 8th frame, which is not more than 2.
  std::vector<int> spawnFrames;
  for (int frame = 1; frame <= 20; ++frame) {
    const int before = battle().CurrCountTitan;
    scene->Frame(0.25f);
    if (battle().CurrCountTitan > before) spawnFrames.push_back(frame);
  }
  EXPECT_EQ(spawnFrames, (std::vector<int>{9, 18}));
  EXPECT_EQ(battle().titanControllers.size(), 2u);
  for (const auto& titan : battle().titanControllers) {
    ASSERT_TRUE(titan);
    EXPECT_EQ(titan->Target.Get(), &weapon().gameObject());
  }
}

// Every q-th titan, q = CountWave / CountMiniBoss, comes from the mini-boss template with the
// health and speed of an ordinary kind; the rule does not stop at CountMiniBoss.
struct MiniBossCase {
  int wave, miniBosses;
  std::set<int> expected;
};

class MiniBossTest : public BattleFixture, public ::testing::WithParamInterface<MiniBossCase> {};

TEST_P(MiniBossTest, MiniBossesComeAtEveryQthTitan) {
  const MiniBossCase& c = GetParam();
  BuildWithLevel([&](Json& level) {
    level["CountWaveTitan"] = c.wave;
    level["CountMiniBoss"] = c.miniBosses;
    level["TimeGenerationTitan"] = 0.0;
    level["ListTitanOnTheLevel"] = Json::array({{{"PrefabTitanController", "grunt"}, {"Health", 55}, {"Speed", 1.5}}});
    level["MiniBossTitanSettings"] = {{"PrefabTitanController", "brute"}, {"Health", 900}, {"Speed", 9}};
  });
  StartBattle();
  std::set<int> bosses;
  for (int i = 0; i < c.wave; ++i) {
    Step();
    ASSERT_EQ(battle().CurrCountTitan, i + 1);
    const TitanController& titan = *battle().titanControllers.back();
    if (titan.gameObject().name() == "brute") bosses.insert(i + 1);
    EXPECT_EQ(titan.Health, 55.0f);
    EXPECT_EQ(titan.Speed, 1.5f);
  }
  EXPECT_EQ(bosses, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Waves, MiniBossTest,
                         ::testing::Values(MiniBossCase{20, 2, {10, 20}}, MiniBossCase{10, 4, {2, 4, 6, 8, 10}},
                                           MiniBossCase{3, 5, {}}));

TEST_F(SpawningTest, DeathIsAnnouncedAfterASecondAndTheLastOneWinsTheLevel) {
  BuildWithLevel([](Json& level) {
    level["CountWaveTitan"] = 1;
    level["TimeGenerationTitan"] = 0.0;
  });
  auto* progression = Tolvik::UI::LevelProgression::levelProgression.Get();
  ASSERT_NE(progression, nullptr);
  EXPECT_EQ(progression->CountTitanWave, 1);
  StartBattle();
  Step();
  ASSERT_EQ(battle().titanControllers.size(), 1u);
  eng::Ref<TitanController> titan = battle().titanControllers.front();
  const int deadBefore = progression->currCountTitan;
  const int levelBefore = Tolvik::Utils::StaticManager::levelID;
  titan->GetDamage(titan->Health);  // exactly to 0 kills
  EXPECT_TRUE(titan->isStopped());
  StepSeconds(0.9f);
  EXPECT_EQ(progression->currCountTitan, deadBefore);
  EXPECT_TRUE(BattleManager::IsBattle());
  StepSeconds(0.2f);
  EXPECT_EQ(progression->currCountTitan, deadBefore + 1);
  EXPECT_TRUE(battle().titanControllers.empty());
  EXPECT_FALSE(BattleManager::IsBattle());
  EXPECT_EQ(Tolvik::Utils::StaticManager::levelID, levelBefore + 1);
  EXPECT_TRUE(titan);  // the body lies there until 4 s after the hit
  StepSeconds(2.8f);
  EXPECT_TRUE(titan);
  StepSeconds(0.2f);
  EXPECT_FALSE(titan);
}

TEST_F(SpawningTest, FurtherDamageToADeadTitanDoesNotKillItAgain) {
  BuildWithLevel([](Json& level) { level["CountWaveTitan"] = 2; });
  StartBattle();
  TitanController& titan = PlaceTitan(eng::Vec3(0.0f, 0.0f, 30.0f), 50.0f);
  int deaths = 0;
  titan.OnDead.Add([&](TitanController&) { ++deaths; });
  Step();
  const float sliderAtDeath = (titan.GetDamage(60.0f), titan.healthSlider->value());
  titan.GetDamage(30.0f);
  EXPECT_EQ(titan.Health, -40.0f);
  EXPECT_EQ(titan.healthSlider->value(), sliderAtDeath);
  StepSeconds(1.5f);
  EXPECT_EQ(deaths, 1);
}

// A level without mini-bosses (which content does not allow) spawns ordinary titans instead of
// dividing by zero.
TEST_F(SpawningTest, NoMiniBossCountSpawnsOnlyOrdinaryTitans) {
  BuildWithLevel([](Json& level) {
    level["CountWaveTitan"] = 4;
    level["TimeGenerationTitan"] = 0.0;
  });
  battle().CountMiniBoss = 0;
  StartBattle();
  Step(4);
  ASSERT_EQ(battle().titanControllers.size(), 4u);
  for (const auto& titan : battle().titanControllers) EXPECT_EQ(titan->gameObject().name(), "grunt");
}

// The hand hint shows at the start of the battle on the first two levels and goes at the first
// press of the battle; a press before the battle leaves it.
TEST_F(SpawningTest, AimHintOnTheFirstLevelsGoesAtTheFirstPressOfTheBattle) {
  struct Case {
    int levelID;
    bool shown;
  };
  for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE("level id " + std::to_string(c.levelID));
    BuildWithLevel([](Json& level) { level["CountWaveTitan"] = 9; level["TimeGenerationTitan"] = 1000.0; });
    Tolvik::Utils::StaticManager::levelID = c.levelID;
    eng::GameObject& hand = *battle().InfiintyHand;
    Press({200.0f, 300.0f});
    Step();
    Release({200.0f, 300.0f});
    Step();
    battle().BeginShoting();
    EXPECT_EQ(hand.activeSelf(), c.shown);
    Press({200.0f, 300.0f});
    Step();  // the battle has not started: the press leaves the hint
    Release({200.0f, 300.0f});
    EXPECT_EQ(hand.activeSelf(), c.shown);
    BattleManager::SetIsBattle(true);
    Step();
    Press({200.0f, 300.0f});
    Step();
    EXPECT_FALSE(hand.activeSelf());
    Release({200.0f, 300.0f});
    Step();
  }
}

TEST_F(SpawningTest, RestartWithTitansAliveRemovesThemAndTheirDeathsNeverArrive) {
  BuildWithLevel([](Json& level) {
    level["CountWaveTitan"] = 5;
    level["TimeGenerationTitan"] = 0.0;
  });
  StartBattle();
  Step(3);
  ASSERT_EQ(battle().titanControllers.size(), 3u);
  std::vector<eng::Ref<TitanController>> titans(battle().titanControllers.begin(), battle().titanControllers.end());
  titans.front()->GetDamage(1000.0f);  // mid-way through its removal
  const int dead = Tolvik::UI::LevelProgression::levelProgression->currCountTitan;
  battle().RestarGame();
  EXPECT_TRUE(battle().titanControllers.empty());
  EXPECT_FALSE(BattleManager::IsBattle());
  Step();
  for (const auto& titan : titans) EXPECT_FALSE(titan);
  StepSeconds(1.5f);
  EXPECT_EQ(Tolvik::UI::LevelProgression::levelProgression->currCountTitan, dead);
}

// A level is loaded while the last one's dead are still falling (out of the list already) and its
// last shots are still in the air: the new level starts without any of it.
TEST_F(SpawningTest, RestartClearsFallenTitansTheirPiecesAndShotsInFlight) {
  BuildWithLevel([](Json& level) { level["CountWaveTitan"] = 0; });
  StartBattle();
  HoldFire();
  TitanController& crumbler = PlaceTitan({0.0f, 0.0f, 30.0f}, 10.0f, "crumbler");
  TitanController& grunt = PlaceTitan({6.0f, 0.0f, 30.0f}, 10.0f);
  Step();
  const auto bodies = crumbler.GetComponentsInChildren<eng::Rigidbody>();
  std::vector<eng::Ref<eng::Object>> leftovers(bodies.begin(), bodies.end());
  leftovers.emplace_back(&crumbler);
  leftovers.emplace_back(&grunt);
  crumbler.GetDamage(10.0f);
  grunt.GetDamage(10.0f);
  StepSeconds(1.5f);  // announced and out of the list, not yet removed
  eng::GameObject& shot =
      scene->Instantiate(*parts.assets->templates.at("projectiles/bullet"), {0.0f, 40.0f, 0.0f}, eng::IdentityQuat());
  leftovers.emplace_back(&shot);
  for (const auto& left : leftovers) ASSERT_TRUE(left);
  battle().RestarGame();
  Step();
  for (const auto& left : leftovers) EXPECT_FALSE(left);
}

}  // namespace
