// Money counters, the in-game progress bar and money pick-ups, in the real game scene.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/path/spline_path.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/scene/game_assets.h"
#include "game/state/static_manager.h"
#include "game/ui/level_progression.h"
#include "game/ui/money_collection_trigger.h"
#include "game/ui/money_value.h"
#include "tests/game/game_fixture.h"

using Tolvik::UI::LevelProgression;
using Tolvik::UI::MoneyCollectionTrigger;
using Tolvik::UI::MoneyValue;
using Tolvik::Utils::GameStatus;
using Tolvik::Utils::StaticManager;

namespace {

// Runs the money counters, the titan progress bar and the coin pick-ups in a built scene and
// checks what they show or pay. A test changes the game state through StaticManager, the bar's
// fields or a moving body, steps frames, then reads the label text, the slider or the level's
// money total. The counters animate, so they are sampled in mid-count as well as at the end. The
// totals are static state, so tests read a starting value first and compare against it.
class MoneyDisplaysTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Build();
    Step();
  }
  // The scene's own counters: the balance on the drawing screen, the level's money in the battle.
  MoneyValue& Counter(bool collectedOnLevel) {
    for (MoneyValue* counter : scene->FindObjectsOfType<MoneyValue>(true))
      if (counter->collectedOnLevel == collectedOnLevel) return *counter;
    throw std::runtime_error("no money counter in the scene");
  }
  static int Shown(const MoneyValue& counter) { return std::stoi(counter.MoneyText->text); }
  static int Balance() { return StaticManager::instance->playerData.money(); }
};

TEST_F(MoneyDisplaysTest, TheBalanceCounterCountsUpToEachChange) {
  MoneyValue& counter = Counter(false);
  const int before = Balance();
  EXPECT_EQ(Shown(counter), before);

  StaticManager::AddMoney(300);
  // The two waits bracket the count: at 0.3 s the text lies strictly between the old and new
  // balance, and by 0.65 s it has arrived.
  StepSeconds(0.3f);
  EXPECT_GT(Shown(counter), before);
  EXPECT_LT(Shown(counter), before + 300);
  StepSeconds(0.35f);
  EXPECT_EQ(Shown(counter), before + 300);
}

TEST_F(MoneyDisplaysTest, TwoQuickChangesBothCountAndTheLaterTargetStays) {
  MoneyValue& counter = Counter(false);
  const int before = Balance();
  // Before the level opens at 0.3 s, the counts are the only tweens of the scene.
  auto& tweens = scene->GetService<eng::TweenService>();
  // Other tweens may already be running, so the later check is relative to this number, read
  // before the first AddMoney.
  const int running = tweens.activeCount();
  StaticManager::AddMoney(1000);
  StepSeconds(0.1f);
  EXPECT_GT(Shown(counter), before);
  StaticManager::SubstractMoney(900);  // a second count, towards a lower target
  Step();
  EXPECT_EQ(tweens.activeCount(), running + 2);  // the first count goes on
  // Both counts write the same text. The balance is now 1000 - 900 = 100 above the start, and that
  // must remain once both have ended, not the first count's target.
  StepSeconds(0.7f);
  EXPECT_EQ(Shown(counter), before + 100);
}

TEST_F(MoneyDisplaysTest, TheLevelCounterHoldsStillInTheMenuAndZeroesOnRestart) {
  MoneyValue& counter = Counter(true);
  StaticManager::instance->gameStatus = GameStatus::Menu;
  const int start = Shown(counter);
  EXPECT_EQ(start, StaticManager::moneyCollectedOnLevel);
  StaticManager::AddMoneyOnLevel(40);
  StepSeconds(1.0f);
  EXPECT_EQ(Shown(counter), start);

  StaticManager::instance->gameStatus = GameStatus::Ride;
  // A change of 10 moves the text by 50: the counter aims at the whole total, so the 40 it ignored
  // in the menu is caught up here.
  StaticManager::AddMoneyOnLevel(10);
  StepSeconds(0.7f);
  EXPECT_EQ(Shown(counter), start + 50);

  StaticManager::Restart();
  // No frame is stepped after Restart, so the zero has to be written inside that call.
  EXPECT_EQ(counter.MoneyText->text, "0");
  EXPECT_EQ(counter.currentMoney(), 0);
}

TEST_F(MoneyDisplaysTest, ABalanceCounterKeepsItsTextOnRestartAndCountsFromZeroNext) {
  MoneyValue& counter = Counter(false);
  const std::string shown = counter.MoneyText->text;
  StaticManager::Restart();
  EXPECT_EQ(counter.MoneyText->text, shown);
  StaticManager::AddMoney(10);
  // Two frames into a count from zero the text is still under half the balance; a count from the
  // old text would start only 10 below it.
  Step(2);
  EXPECT_LT(Shown(counter), Balance() / 2);
}

TEST_F(MoneyDisplaysTest, TheProgressBarLosesAStepPerTitanAndStopsAtItsMinimum) {
  ASSERT_TRUE(LevelProgression::levelProgression);
  LevelProgression& bar = *LevelProgression::levelProgression;
  eng::Slider& slider = *bar.progressionSlider;
  eng::Text& label = *bar.currentLevelLabel;

  struct Case {
    int titans, removed;
    float value;
  };
  // The level index counts from zero and the label from one, so index 4 reads as "5".
  StaticManager::levelID = 4;
  // The value is titans minus removed, held at zero: 5 - 2 gives 3, while 5 - 7 would be -2 and
  // gives 0. Removed counts carry over between cases, so the third starts with 2 and the last with
  // 7, which SetDistance has to clear.
  for (const Case& c : {Case{5, 0, 5.0f}, Case{5, 2, 3.0f}, Case{5, 7, 0.0f}, Case{0, 0, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << c.titans << " titans, " << c.removed << " removed");
    bar.CountTitanWave = c.titans;
    bar.SetDistance();
    EXPECT_EQ(slider.maxValue(), static_cast<float>(c.titans));
    EXPECT_EQ(slider.value(), slider.maxValue());
    EXPECT_EQ(bar.currCountTitan, 0);
    EXPECT_EQ(label.text, "5");
    bar.currCountTitan = c.removed;
    Step();
    EXPECT_EQ(slider.value(), c.value);
  }
}

TEST_F(MoneyDisplaysTest, APickUpPaysOnlyThePlayersBodyAndOnlyOnce) {
  eng::GameObject& pickup = scene->CreateObject("Money");
  pickup.transform().SetPosition({0.0f, 50.0f, 0.0f});
  pickup.AddComponent<eng::BoxCollider>().SetTrigger(true);
  pickup.AddComponent<MoneyCollectionTrigger>().moneyCount = 25;

  // Bodies pass through the pick-up one after the other; only the one tagged "Player" collects.
  auto body = [&](const char* tag, float x) -> eng::GameObject& {
    eng::GameObject& o = scene->CreateObject(tag);
    o.SetTag(tag);
    o.transform().SetPosition({x, 50.0f, -3.0f});
    auto& rb = o.AddComponent<eng::Rigidbody>();
    // Kinematic, so gravity does not pull the body off its line and only the Translate calls move
    // it.
    rb.SetKinematic(true);
    o.AddComponent<eng::SphereCollider>().SetRadius(0.5f);
    return o;
  };
  eng::GameObject& enemy = body("Enemy", 0.0f);
  const int before = StaticManager::moneyCollectedOnLevel;
  // Thirty steps of 0.2 carry the body from z = -3 to z = 3, through the pick-up at z = 0. A step
  // is shorter than the sphere's radius of 0.5, so the body cannot jump over it.
  for (int i = 0; i < 30; ++i) {
    enemy.transform().Translate({0.0f, 0.0f, 0.2f});
    Step();
  }
  EXPECT_TRUE(pickup.activeSelf());
  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, before);

  eng::GameObject& player = body("Player", 0.0f);
  for (int i = 0; i < 30; ++i) {
    player.transform().Translate({0.0f, 0.0f, 0.2f});
    Step();
  }
  EXPECT_FALSE(pickup.activeSelf());
  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, before + 25);
  for (int i = 0; i < 30; ++i) {
    player.transform().Translate({0.0f, 0.0f, -0.2f});
    Step();
  }
  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, before + 25);
}

}  // namespace

namespace {

// The coins of a travel path, collected by the player's body riding along it.
TEST_F(MoneyDisplaysTest, RidingATravelPathCollectsItsCoins) {
  const auto& paths = parts.assets->templates;
  ASSERT_TRUE(paths.count("paths/alley"));
  const auto& data = parts.assets->content.paths.at("alley");
  ASSERT_FALSE(data.money.empty());
  eng::GameObject& path = scene->Instantiate(*paths.at("paths/alley"), {5.0f, 3.0f, 20.0f}, eng::IdentityQuat());
  auto* spline = path.GetComponent<eng::SplinePath>();
  int coins = 0;
  for (auto* pickup : path.GetComponentsInChildren<MoneyCollectionTrigger>()) {
    EXPECT_EQ(pickup->moneyCount, data.moneyCount);
    ++coins;
  }
  EXPECT_EQ(coins, static_cast<int>(data.money.size()));

  // A rider like the player's rig, its body below it as in the scene.
  eng::GameObject& rider = scene->CreateObject("Rider");
  eng::GameObject& body = scene->CreateObject("Body", &rider.transform());
  body.SetTag("Player");
  body.transform().SetLocalPosition({0.0f, -2.2f, 0.0f});
  body.AddComponent<eng::SphereCollider>().SetRadius(0.6f);
  body.AddComponent<eng::Rigidbody>().SetKinematic(true);
  const int before = StaticManager::moneyCollectedOnLevel;
  // The inclusive bound gives 301 positions, covering both ends of the spline from 0 to 1.
  // Dividing by 300.0 keeps the fraction; an integer divisor would give 0 until the last step.
  for (int i = 0; i <= 300; ++i) {
    rider.transform().SetPosition(spline->Evaluate(i / 300.0).position);
    Step();
  }
  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, before + coins * data.moneyCount);
}

}  // namespace
