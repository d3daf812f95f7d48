// The game state in the running scene: start-up load, saving, a damaged save, money and the
// choice of the level index.
#include <set>

#include "game/analytics/tolvalytics_manager.h"
#include "engine/platform/haptics.h"
#include "game/battle/battle_manager.h"
#include "game/scene/game_assets.h"
#include "game/state/static_manager.h"
#include "tests/game/game_fixture.h"

using eng::Settings;
using Tolvik::Utils::PlayerDataFromJson;
using Tolvik::Utils::StaticManager;

// Exercises the game's static state holder inside the built scene. Build creates the scene, the
// first Step loads the stored level counter and player record, and the tests then change money or
// level through static calls and read the result from the settings store. RestartApplication
// quits, which saves, and starts again, so a further Step is needed before loaded values can be
// read. The level counter may run past the number of distinct levels; GetLevelID turns it into a
// playable index.
class GameState : public GameFixture {};

TEST_F(GameState, FirstStartUsesTheConfiguredRecordAndWritesNothing) {
  Build();
  Step();
  ASSERT_TRUE(StaticManager::instance);
  EXPECT_EQ(StaticManager::levelID, 0);
  EXPECT_EQ(StaticManager::instance->playerData.playerUpgradeData.size(), 3u);
  // The keys stay absent until a save, so starting the game does not by itself create a stored
  // record.
  EXPECT_FALSE(Settings::HasKey("PlayerData"));
  EXPECT_FALSE(Settings::HasKey("LevelID"));
  EXPECT_EQ(eng::Time::vSyncCount, 0);
  EXPECT_EQ(eng::Time::targetFrameRate, 120);
}

TEST_F(GameState, ProgressSurvivesARestart) {
  Build();
  Step();
  StaticManager::AddMoney(250);
  StaticManager::levelID = 3;
  // A new track is at level 1, so this one upgrade gives the level 2 expected after the restart.
  StaticManager::instance->playerData.playerUpgradeData[1].Upgrade();
  StaticManager::SavePlayerData();
  const std::string saved = Settings::GetString("PlayerData");
  RestartApplication();
  Step();
  EXPECT_EQ(StaticManager::levelID, 3);
  EXPECT_EQ(StaticManager::instance->playerData.money(), 250);
  EXPECT_EQ(StaticManager::instance->playerData.playerUpgradeData[1].upgradeLevel, 2);
  // Saving right after loading writes the same text (level 3 is not a weapon-unlock level).
  StaticManager::SavePlayerData();
  EXPECT_EQ(Settings::GetString("PlayerData"), saved);
}

TEST_F(GameState, DamagedSaveIsKeptAndTheGameGoesOn) {
  Settings::SetInt("LevelID", 2);
  // The object is cut off after a comma, so it cannot be parsed; the exact text must reappear
  // under the damaged key. The level counter is a separate key and stays usable.
  Settings::SetString("PlayerData", "{\"money\":12,");
  Build();
  Step();
  EXPECT_TRUE(log.Contains("kept under \"PlayerData.damaged\""));
  EXPECT_EQ(Settings::GetString("PlayerData.damaged"), "{\"money\":12,");
  EXPECT_EQ(StaticManager::levelID, 2);
  EXPECT_EQ(StaticManager::instance->playerData.money(), 0);  // the first-start record
  EXPECT_EQ(BattleManager::instance->CountWave, parts.assets->settingsLevel->levelDatas[2].CountWaveTitan);  // level 2 was applied
  // A later, different damage does not overwrite the first copy.
  RestartApplication();
  // Written after the restart, because quitting saves a valid record that would replace it, and
  // before Step, which loads it.
  Settings::SetString("PlayerData", "[]");
  Step();
  EXPECT_EQ(Settings::GetString("PlayerData.damaged"), "{\"money\":12,");
  EXPECT_EQ(Settings::GetString("PlayerData.damaged.2"), "[]");
}

TEST_F(GameState, ANegativeStoredCounterIsKeptAndPlayStartsAtTheFirstLevel) {
  Settings::SetInt("LevelID", -3);
  Build();
  Step();
  EXPECT_EQ(StaticManager::levelID, 0);
  // The odd value is moved aside unchanged, while play goes on with 0 rather than with a clamped
  // or wrapped copy of it.
  EXPECT_EQ(Settings::GetInt("LevelID.damaged"), -3);
  EXPECT_TRUE(log.Contains("stored level counter -3"));
  EXPECT_EQ(BattleManager::instance->CountWave, 3);  // level 0 was applied
}

TEST_F(GameState, DebugLevelIgnoresTheStoredCounterUntilTheNextSave) {
  Settings::SetInt("LevelID", 4);
  Build(ShippedAssets(), {.debugLevel = 1});
  Step();
  EXPECT_EQ(StaticManager::levelID, 1);
  // Loading with a debug level leaves the store untouched; the explicit save below is what writes
  // the counter 1.
  EXPECT_EQ(Settings::GetInt("LevelID"), 4);
  StaticManager::SavePlayerData();
  EXPECT_EQ(Settings::GetInt("LevelID"), 1);
}

TEST_F(GameState, PauseAndQuitSaveTheMoney) {
  Build();
  Step();
  StaticManager::AddMoney(40);
  // Pausing saves without a quit, so the record can be read back while the scene is still running.
  scene->SendApplicationPause(true);
  EXPECT_EQ(PlayerDataFromJson(Settings::GetString("PlayerData"))->money(), 40);
  StaticManager::AddMoney(2);
  // The 2 added since the pause are stored by this quit, giving 40 + 2 = 42.
  RestartApplication();  // quitting saves
  Step();
  EXPECT_EQ(StaticManager::instance->playerData.money(), 42);
}

TEST_F(GameState, MoneySaturatesAtTheIntLimits) {
  Build();
  Step();
  // Five below the limit plus 100 would overflow an int, so the sum has to be clamped rather than
  // wrapped.
  StaticManager::instance->playerData.setMoney(INT32_MAX - 5);
  StaticManager::AddMoney(100);
  EXPECT_EQ(StaticManager::instance->playerData.money(), INT32_MAX);
  StaticManager::instance->playerData.setMoney(INT32_MIN + 1);
  StaticManager::SubstractMoney(10);
  EXPECT_EQ(StaticManager::instance->playerData.money(), INT32_MIN);
  StaticManager::instance->playerData.setMoney(0);
  // The amount cannot be negated in 32 bits. The true result, 0 + 2147483648, is one more than the
  // largest int and is clamped to it.
  StaticManager::SubstractMoney(INT32_MIN);
  EXPECT_EQ(StaticManager::instance->playerData.money(), INT32_MAX);
  // The money of the level is a counter apart from the balance and keeps the same limit.
  StaticManager::moneyCollectedOnLevel = INT32_MAX;
  StaticManager::AddMoneyOnLevel(1);
  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, INT32_MAX);
}

TEST_F(GameState, RestartResetsTheLevelValuesAndTellsSubscribers) {
  Build();
  Step();
  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, 500);  // a fresh run starts with 500
  StaticManager::currentMoneyMultiplier = 3.0f;
  // Raising the event with an empty subscriber list must be harmless, and the values are still
  // reset.
  StaticManager::Restart();  // no subscriber yet
  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, 0);
  EXPECT_EQ(StaticManager::starsCollected, 2);
  EXPECT_EQ(StaticManager::currentMoneyMultiplier, 0.0f);
  int restarts = 0, changes = 0;
  StaticManager::onRestart.Add([&] { ++restarts; });
  StaticManager::onValueChange.Add([&] { ++changes; });
  StaticManager::Restart();
  StaticManager::AddMoneyOnLevel(5);
  EXPECT_EQ(restarts, 1);
  // Restart sets the level's money without raising the value event; the one change counted comes
  // from AddMoneyOnLevel.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, 5);
}

TEST_F(GameState, LevelIndexInOrderThenDrawnOncePerLevelCounter) {
  Build();
  Step();
  const int unique = StaticManager::instance->uniqueLevelsCount;
  ASSERT_GE(unique, 2);
  // The last counter that is still used directly as an index: with 3 levels, counter 2 gives level
  // 2 and nothing is drawn.
  StaticManager::levelID = unique - 1;
  EXPECT_EQ(StaticManager::GetLevelID(), unique - 1);
  EXPECT_EQ(Tolvik::Scripts::Tolvalytics::TolvalyticsManager::levelRandomizer(), false);

  // Each level counter past the unique levels draws once; every pass plays each level once.
  for (int pass = 0; pass < 2; ++pass) {
    std::set<int> seen;
    for (int i = 0; i < unique; ++i) {
      StaticManager::levelID = unique + pass * unique + i;
      const int index = StaticManager::GetLevelID();
      EXPECT_GE(index, 0);
      EXPECT_LT(index, unique);
      // The draw is remembered for its counter. If a second call drew again, it would use up an
      // index and the pass would repeat or skip levels.
      EXPECT_EQ(StaticManager::GetLevelID(), index) << "a second ask for the same level";
      seen.insert(index);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(unique)) << "pass " << pass;
  }
  EXPECT_TRUE(Tolvik::Scripts::Tolvalytics::TolvalyticsManager::levelRandomizer());
  EXPECT_TRUE(StaticManager::instance->playerData.allLevelComplete);
  // Finishing the set of levels is reported once, although the counter passes that point many
  // times here.
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const std::string& l) { return l.find("AllLevelsComplete") != std::string::npos; }),
            1);
}

TEST_F(GameState, AReplayAfterALossPlaysTheSameDrawnLevel) {
  Build();
  Step();
  StaticManager::levelID = StaticManager::instance->uniqueLevelsCount + 2;  // past the unique levels: drawn
  StaticManager::LoadNextLevel();
  const int played = StaticManager::GetLevelID();
  // The wave count is taken from the level actually applied, so the test covers the loaded battle
  // as well as the index.
  const int waves = BattleManager::instance->CountWave;
  StaticManager::LoadNextLevel();  // the lose window's claim reloads the same counter
  EXPECT_EQ(StaticManager::GetLevelID(), played);
  EXPECT_EQ(BattleManager::instance->CountWave, waves);
}

TEST_F(GameState, ADuplicateGameStateRemovesItself) {
  Build();
  Step();
  StaticManager* first = StaticManager::instance.Get();
  eng::GameObject& extra = scene->CreateObject("ExtraState");
  // A value the game does not use, so that 120 at the end shows the duplicate's own start-up code
  // ran before it was removed.
  eng::Time::targetFrameRate = 30;
  // Inside the batch the component's start-up waits until both debug fields are set; otherwise it
  // would load without them.
  scene->Batch([&] {
    auto& second = extra.AddComponent<StaticManager>();
    second.debugMode = true;
    second.debugLevel = 9;
  });
  // A tracking reference, because a plain one to the object would dangle once the duplicate has
  // destroyed it.
  eng::Ref<eng::GameObject> extraRef(extra);
  Step();
  EXPECT_FALSE(extraRef);
  EXPECT_EQ(StaticManager::instance.Get(), first);
  EXPECT_EQ(StaticManager::levelID, 9);  // its debug level was applied before it went
  EXPECT_EQ(eng::Time::targetFrameRate, 120);
}

TEST_F(GameState, AMoneyChangePulsesOnceAfterItsListenersAndOnlyWithListeners) {
  Build();
  Step();
  // The scene's own listeners would trigger pulses, so they are dropped to test the case without
  // any.
  StaticManager::onValueChange.Clear();
  eng::Haptics::UseRecorder();
  StaticManager::AddMoney(5);
  StaticManager::Restart();
  EXPECT_TRUE(eng::Haptics::recorded().empty()) << "no listener, no pulse";
  // 99 cannot be a real count here, so a 0 afterwards proves that the listener ran, and ran before
  // the pulse was recorded.
  size_t pulsesSeenByListener = 99;
  StaticManager::onValueChange.Add([&] { pulsesSeenByListener = eng::Haptics::recorded().size(); });
  StaticManager::AddMoneyOnLevel(5);
  EXPECT_EQ(pulsesSeenByListener, 0u);
  ASSERT_EQ(eng::Haptics::recorded().size(), 1u);
  EXPECT_EQ(eng::Haptics::recorded()[0].kind, eng::HapticKind::Light);
}

TEST_F(GameState, HapticCallsAndTheirSwitch) {
  // These calls are static and work without a built scene.
  StaticManager::SuccessVibrate();
  StaticManager::FailureVibrate();
  StaticManager::SelectionVibrate();
  ASSERT_EQ(eng::Haptics::recorded().size(), 3u);
  EXPECT_EQ(eng::Haptics::recorded()[0].kind, eng::HapticKind::Success);
  EXPECT_EQ(eng::Haptics::recorded()[1].kind, eng::HapticKind::Failure);
  EXPECT_EQ(eng::Haptics::recorded()[2].kind, eng::HapticKind::Vibrate);
  // The selection call is a plain vibration with a length of its own, 30 ms, unlike the two before
  // it.
  EXPECT_EQ(eng::Haptics::recorded()[2].milliseconds, 30);
  // The switch is read on each call, so the count stays at the three pulses made before it was
  // turned off.
  StaticManager::vibrationEnabled = false;
  StaticManager::LightVibrate();
  StaticManager::SuccessVibrate();
  StaticManager::FailureVibrate();
  StaticManager::SelectionVibrate();
  EXPECT_EQ(eng::Haptics::recorded().size(), 3u);
}
