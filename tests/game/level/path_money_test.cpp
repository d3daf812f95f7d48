// Money pick-ups on the travel paths: the rider collects each one once as the rig passes through
// it, and a path left behind by a travelling level hides its pick-ups while a level that does not
// travel is played.
#include "engine/core/game_object.h"
#include "engine/path/spline_follower.h"
#include "game/battle/battle_manager.h"
#include "game/battle/move_in_level.h"
#include "game/drawing/learn.h"
#include "game/state/static_manager.h"
#include "game/ui/money_collection_trigger.h"
#include "tests/game/game_fixture.h"

using Tolvik::UI::MoneyCollectionTrigger;
using Tolvik::Utils::StaticManager;

class PathMoney : public GameFixture {
 protected:
  void LoadAt(int counter) {
    StaticManager::levelID = counter;
    StaticManager::LoadNextLevel();
    Step();
  }
  std::vector<MoneyCollectionTrigger*> Pickups() const {
    return parts.moveInLevel->path()->GetComponentsInChildren<MoneyCollectionTrigger>(true);
  }
};

TEST_F(PathMoney, TheRiderCollectsEveryPickUpOnceAndTheyHideOnLevelsThatStayPut) {
  const Tolvik::Level::Content content = LoadOrFail(ShippedAssets());
  Build(content);
  Step();
  const int travelling = 3;
  LoadAt(travelling);
  ASSERT_TRUE(BattleManager::EnableMoveInLevel);
  const auto& path = content.paths.at(content.settingsLevel.levelDatas[travelling].prefabPathMove.name);
  const auto pickups = Pickups();
  ASSERT_EQ(pickups.size(), path.money.size());
  int worth = 0;
  for (const auto& money : path.money) worth += money.moneyCount;

  // Ride the whole path; the battle-place triggers have no listeners here, so nothing stops the rig.
  StaticManager::moneyCollectedOnLevel = 0;
  eng::SplineFollower& follower = *parts.moveInLevel->splineFollower.Get();
  follower.SetPath(parts.moveInLevel->path());
  follower.followSpeed = 12.0f;
  follower.SetEnabled(true);
  StepSeconds(static_cast<float>(parts.moveInLevel->path()->length() / follower.followSpeed) + 1.0f);
  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, worth);
  for (const MoneyCollectionTrigger* pickup : pickups) EXPECT_FALSE(pickup->gameObject().activeSelf());

  // Riding back over the taken pick-ups pays nothing more.
  follower.followSpeed = -12.0f;
  StepSeconds(static_cast<float>(parts.moveInLevel->path()->length() / 12.0) + 1.0f);
  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, worth);

  // The same level loaded again (after a loss) lays out fresh pick-ups.
  LoadAt(travelling);
  for (const MoneyCollectionTrigger* pickup : Pickups()) EXPECT_TRUE(pickup->gameObject().activeInHierarchy());

  LoadAt(travelling + 1);
  ASSERT_FALSE(BattleManager::EnableMoveInLevel);
  for (const MoneyCollectionTrigger* pickup : Pickups()) EXPECT_FALSE(pickup->gameObject().activeInHierarchy());
}
