// The analytics layer: persistent counters, the events it sends and its debug lines.
#include "game/analytics/tolvalytics_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analytics/analytics.h"
#include "engine/analytics/analytics_recorder.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/storage/settings.h"
#include "game/analytics/level_length_timer.h"

using Tolvik::Scripts::Tolvalytics::LevelLengthTimer;
using Tolvik::Scripts::Tolvalytics::TolvalyticsManager;

namespace {

// The manager keeps its counters both in statics and in the stored settings, so each test starts
// from closed settings, a fresh recorder and cleared statics. A test then calls the static reports
// and reads the outcome from the settings, the recorder's entries and the captured log lines.
class TolvalyticsTest : public ::testing::Test {
 protected:
  // Tests that loop over cases call this again by hand, so that each case begins as a fresh
  // install. Clearing the settings alone would not do: a manager added while another is registered
  // does not reload, so it would ignore what the next case stores.
  void SetUp() override {
    eng::Settings::Close();
    eng::Analytics::Reset();
    recorder_ = &eng::Analytics::UseRecorder();
    TolvalyticsManager::ResetStatics();
    LevelLengthTimer::Value = 0.0f;
  }
  void TearDown() override {
    // The scene is a member and is destroyed only after this, so the managers in it are still
    // alive while the statics that refer to them are reset.
    TolvalyticsManager::ResetStatics();
    eng::Analytics::Reset();
    eng::Settings::Close();
  }

  TolvalyticsManager& AddManager() {
    return scene_.CreateObject("Analytics").AddComponent<TolvalyticsManager>();
  }
  // Leaves out the client's flush entries, so back() is the last event sent even though a flush
  // follows it.
  std::vector<eng::AnalyticsEntry> Mobile() const { return recorder_->Of("mobile", "event"); }
  std::vector<eng::AnalyticsEntry> Progressions() const { return recorder_->Of("progression", "progression"); }
  // A missing key fails the test without ending it and yields a static placeholder, which outlives
  // the call. Otherwise the result may refer into `e`, so the entry has to live as long as the
  // result is used.
  static const eng::AnalyticsValue& Param(const eng::AnalyticsEntry& e, const std::string& key) {
    const eng::AnalyticsValue* v = eng::FindParam(e.params, key);
    EXPECT_NE(v, nullptr) << key;
    static const eng::AnalyticsValue none = std::string("<missing>");
    return v ? *v : none;
  }

  // Neither the scene nor the log is renewed when a test calls SetUp() again: managers and lines
  // of earlier passes stay, which is why looping tests look at the last line and not at the line
  // count.
  eng::Scene scene_;
  eng::AnalyticsRecorder* recorder_ = nullptr;
  eng::LogCapture log_;
};

// On an empty store the first start of level 0 already counts as an advance, so the incremental
// number becomes 1. The progression is named after that number, "1", whereas level_number carries
// the argument itself, 0.
TEST_F(TolvalyticsTest, FirstStartOfAFreshInstall) {
  AddManager();
  TolvalyticsManager::LevelStart(0, "default", "easy");

  EXPECT_EQ(eng::Settings::GetInt(TolvalyticsManager::kTotalLevelStartCounterKey), 1);
  EXPECT_EQ(eng::Settings::GetInt(TolvalyticsManager::kLevelPreviousNumberKey), 0);
  EXPECT_EQ(eng::Settings::GetInt(TolvalyticsManager::kLevelIncrementalNumberKey), 1);
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_EQ(log_.lines()[0],
            "Analytics - LevelStart: currentLevel: 1 levelName: 0 totalLevelsPlayed: 1 levelLoop: 1 levelDiff: easy "
            "levelRandom: False");

  // Progression first, then the mobile event and its flush.
  const auto& all = recorder_->entries();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].kind, "progression");
  EXPECT_EQ(all[0].status, "start");
  EXPECT_EQ(all[0].name, "1");
  EXPECT_EQ(all[1].name, "level_start");
  ASSERT_EQ(all[1].params.size(), 2u);
  EXPECT_EQ(all[1].params[0].first, "level_number");
  EXPECT_EQ(all[1].params[0].second, eng::AnalyticsValue(0));
  EXPECT_EQ(all[1].params[1].first, "level_random");
  EXPECT_EQ(all[1].params[1].second, eng::AnalyticsValue(false));
  EXPECT_EQ(all[2].kind, "flush");
  EXPECT_EQ(all[2].client, "mobile");
}

// The total grows with every start, the incremental number only when the level differs from the
// one started before it, whether higher or lower. For {0, 1, 1, 2} the total runs 1, 2, 3, 4 and
// the incremental number 1, 2, 2, 3; progression names follow the latter, so a retry repeats its
// name.
TEST_F(TolvalyticsTest, CountersOverASequenceOfStarts) {
  struct Case {
    const char* name;
    std::vector<int> levels;
    int total, incremental, previous;
    std::vector<std::string> progressionNames;
  };
  const std::vector<Case> cases = {
      {"retry of the same level", {0, 0}, 2, 1, 0, {"1", "1"}},
      {"alternating levels", {0, 1, 0, 1}, 4, 4, 1, {"1", "2", "3", "4"}},
      {"advancing with a retry", {0, 1, 1, 2}, 4, 3, 2, {"1", "2", "2", "3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    AddManager();
    for (int level : c.levels) TolvalyticsManager::LevelStart(level, "default", "easy");
    EXPECT_EQ(eng::Settings::GetInt(TolvalyticsManager::kTotalLevelStartCounterKey), c.total);
    EXPECT_EQ(eng::Settings::GetInt(TolvalyticsManager::kLevelIncrementalNumberKey), c.incremental);
    EXPECT_EQ(eng::Settings::GetInt(TolvalyticsManager::kLevelPreviousNumberKey), c.previous);
    std::vector<std::string> names;
    for (const auto& e : Progressions()) names.push_back(e.name);
    EXPECT_EQ(names, c.progressionNames);
  }
}

TEST_F(TolvalyticsTest, StoredCountersLoopAndRandomFlagPastTheUniqueLevels) {
  for (bool randomizer : {false, true}) {
    SCOPED_TRACE(randomizer ? "randomizer on" : "randomizer off");
    SetUp();
    // Stored before the manager is added, because that is when the counters are loaded. Level 24
    // differs from the stored 23, so the total goes from 30 to 31 and the incremental number from
    // 24 to 25; with 10 unique levels the loop is 25 / 10 + 1 = 3 in whole numbers.
    eng::Settings::SetInt(TolvalyticsManager::kTotalLevelStartCounterKey, 30);
    eng::Settings::SetInt(TolvalyticsManager::kLevelIncrementalNumberKey, 24);
    eng::Settings::SetInt(TolvalyticsManager::kLevelPreviousNumberKey, 23);
    AddManager();
    TolvalyticsManager::SetUniqueLevelsCount(10);
    TolvalyticsManager::SetLevelsRandomizer(randomizer);
    TolvalyticsManager::LevelStart(24, "default", "easy");

    EXPECT_EQ(TolvalyticsManager::levelIncrementalNumber(), 25);
    EXPECT_EQ(TolvalyticsManager::levelLoop(), 3);
    EXPECT_EQ(Param(Mobile().back(), "level_random"), eng::AnalyticsValue(randomizer));
    EXPECT_EQ(log_.lines().back(),
              std::string("Analytics - LevelStart: currentLevel: 25 levelName: 24 totalLevelsPlayed: 31 levelLoop: 3 "
                          "levelDiff: easy levelRandom: ") +
                  (randomizer ? "True" : "False"));
  }
}

TEST_F(TolvalyticsTest, ARestartLogsRestartButReportsLoseAndIsClearedByTheNextStart) {
  AddManager();
  TolvalyticsManager::SetUniqueLevelsCount(1);
  TolvalyticsManager::SetLevelsRandomizer(true);
  TolvalyticsManager::LevelStart(0, "default", "easy");
  TolvalyticsManager::LevelStart(1, "default", "easy");  // incremental 2 > 1: random
  ASSERT_TRUE(TolvalyticsManager::levelRandom());
  LevelLengthTimer::Value = 7.0f;

  TolvalyticsManager::LevelRestart();
  TolvalyticsManager::LevelFailed(0, 0);
  EXPECT_EQ(log_.lines().back(),
            "Analytics - LevelFailed: currentLevel: 2 levelName: 1 totalLevelsPlayed: 2 levelDiff: easy levelLoop: 3 "
            "levelRandom: True score: 0 time: 7 progress: 0Result: restart");
  const auto finish = Mobile().back();
  EXPECT_EQ(finish.name, "level_finish");
  EXPECT_EQ(Param(finish, "result"), eng::AnalyticsValue(std::string("lose")));
  EXPECT_EQ(Param(finish, "time"), eng::AnalyticsValue(7.0f));
  EXPECT_EQ(Progressions().back().status, "fail");
  EXPECT_EQ(Progressions().back().name, "2");

  TolvalyticsManager::LevelFailed(0, 0);  // the flag is still up until the next start
  EXPECT_NE(log_.lines().back().find("Result: restart"), std::string::npos);

  // Starting the same level again leaves the incremental number at 2, above the one unique level,
  // and the randomizer is still on, yet the flag is reported as false: a retry does not count as
  // random.
  TolvalyticsManager::LevelStart(1, "default", "easy");
  EXPECT_EQ(Param(Mobile().back(), "level_random"), eng::AnalyticsValue(false));
  TolvalyticsManager::LevelFailed(0, 0);
  EXPECT_NE(log_.lines().back().find("progress: 0Result: lose"), std::string::npos);
}

TEST_F(TolvalyticsTest, AWinReportsTheLevelTimeAndItsLine) {
  AddManager();
  // This is the first start on an empty store, so the line below shows currentLevel 1, the
  // incremental number, beside levelName 3, the argument.
  TolvalyticsManager::LevelStart(3, "default", "easy");
  LevelLengthTimer::Value = 12.0f;
  TolvalyticsManager::LevelWin(0);
  EXPECT_EQ(log_.lines().back(),
            "Analytics - LevelWin: currentLevel: 1 levelName: 3 totalLevelsPlayed: 1 score: 0 time: 12 progress: 100 "
            "levelDiff: easy");
  const auto finish = Mobile().back();
  ASSERT_EQ(finish.params.size(), 4u);
  EXPECT_EQ(finish.params[2].second, eng::AnalyticsValue(std::string("win")));
  EXPECT_EQ(finish.params[3].first, "time");
  EXPECT_EQ(finish.params[3].second, eng::AnalyticsValue(12.0f));
  EXPECT_EQ(Progressions().back().status, "complete");
  EXPECT_EQ(recorder_->entries().back().kind, "flush");
}

TEST_F(TolvalyticsTest, ASecondManagerNeitherReplacesTheFirstNorReloads) {
  TolvalyticsManager& first = AddManager();
  TolvalyticsManager::LevelStart(0, "default", "easy");
  // Had the second manager reloaded the settings, the next start would bring the number to 100.
  // The count kept in memory goes from 1 to 2 instead.
  eng::Settings::SetInt(TolvalyticsManager::kLevelIncrementalNumberKey, 99);
  AddManager();
  EXPECT_EQ(TolvalyticsManager::instance.Get(), &first);
  TolvalyticsManager::LevelStart(1, "default", "easy");
  EXPECT_EQ(TolvalyticsManager::levelIncrementalNumber(), 2);
}

// No manager is added here: these static reports work without one. Tutorial sends both a mobile
// event and a progression, while Log sends only a progression, so opened_shop is missing from the
// mobile names and there are two progressions.
TEST_F(TolvalyticsTest, TheOtherReportsSendTheirEventsAndLinesInTheirOrder) {
  TolvalyticsManager::LevelUp(4);
  TolvalyticsManager::Tutorial(2);
  TolvalyticsManager::Log("opened_shop", "x");
  TolvalyticsManager::AdsEvent("ad_watched", "rewarded", "win", "ok", true);
  TolvalyticsManager::SkinUnlockEvent("Crimson", "coins");
  TolvalyticsManager::AllLevelsComplete();

  EXPECT_EQ(log_.lines(), (std::vector<std::string>{"Analytics - LevelUp: 4", "Analytics - Tutorial: 2",
                                                     "Analytics - Log: opened_shop",
                                                     "Ads Event: ad_watched rewarded win True",
                                                     "SkinUnlockEvent: Crimson coins", "AllLevelsComplete:  true"}));
  std::vector<std::string> names;
  for (const auto& e : Mobile()) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"level_up", "tutorial", "ad_watched", "skin_unlock",
                                             "all_levels_complete"}));
  EXPECT_EQ(Param(Mobile()[3], "skin_Name"), eng::AnalyticsValue(std::string("Crimson")));
  EXPECT_EQ(Param(Mobile()[4], "all_levels_complete"), eng::AnalyticsValue(1));
  const auto progressions = Progressions();
  ASSERT_EQ(progressions.size(), 2u);
  EXPECT_EQ(progressions[0].name, "tutorial: step_name - 2");
  EXPECT_EQ(progressions[1].name, "param1 x");
  EXPECT_EQ(progressions[1].status, "undefined");
}

TEST_F(TolvalyticsTest, ANonPositiveUniqueLevelCountIsRefusedWithAMessage) {
  TolvalyticsManager::SetUniqueLevelsCount(10);
  TolvalyticsManager::SetUniqueLevelsCount(0);
  EXPECT_TRUE(log_.Contains("ignored 0"));
  TolvalyticsManager::LevelStart(0, "default", "easy");
  EXPECT_EQ(TolvalyticsManager::levelLoop(), 1);  // 1 / 10 + 1, not a division by zero
}

}  // namespace
