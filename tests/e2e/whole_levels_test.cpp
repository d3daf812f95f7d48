// Whole levels played headless by the built-in player, through the same run the program makes:
// wins pay and are stored, a lost level replays, a second run continues the first, a long run
// leaks nothing, and a seed gives the same report.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/game_run.h"
#include "engine/core/log.h"
#include "engine/storage/settings.h"

namespace {

namespace fs = std::filesystem;

class WholeLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    save = fs::temp_directory_path() /
           ("ink-e2e-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(save);
    eng::SetLogEcho(false);
  }
  void TearDown() override {
    eng::SetLogEcho(true);
    fs::remove_all(save);
  }
  app::Options Autoplay(int levels) const {
    app::Options o;
    o.headless = true;
    o.autoplay = true;
    o.levels = levels;
    o.frames = 60LL * 60 * 4 * levels;  // a safety net: four game minutes a level
    o.saveDir = save;
    o.assets = fs::path(INK_SOURCE_DIR) / "assets";
    return o;
  }
  int Stored(const char* key) const {
    eng::Settings::Open(save / "settings.db");
    const int v = eng::Settings::GetInt(key, -1);
    eng::Settings::Close();
    return v;
  }
  fs::path save;
};

TEST_F(WholeLevels, FirstThreeLevelsAreWonPaidAndStored) {
  const app::RunOutcome run = app::RunGame(Autoplay(3));
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.levels.size(), 3u);
  int previous = -1;
  for (size_t i = 0; i < run.levels.size(); ++i) {
    const app::LevelResult& r = run.levels[i];
    EXPECT_TRUE(r.won) << "level " << r.level;
    EXPECT_EQ(r.level, static_cast<int>(i) + 1);
    EXPECT_EQ(r.index, static_cast<int>(i));
    EXPECT_EQ(r.titansKilled, r.titansTotal);
    if (previous >= 0) {
      EXPECT_EQ(r.money, previous + 500);
    }
    previous = r.money;
  }
  EXPECT_EQ(Stored("LevelID"), 3);
}

// The built-in player is good enough for the first ten levels: the curve rises, but stays playable.
TEST_F(WholeLevels, BuiltInPlayerWinsNineOfTheFirstTenLevels) {
  const app::RunOutcome run = app::RunGame(Autoplay(10));
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.levels.size(), 10u);
  int wins = 0;
  for (const app::LevelResult& r : run.levels) wins += r.won ? 1 : 0;
  EXPECT_GE(wins, 9);
}

// A level is the same game at any frame rate: at 120 frames a second and at a slow 20 the first
// levels finish and are won (a press and its release land on different frames at every rate).
class WholeLevelsAtFrameTime : public WholeLevels, public testing::WithParamInterface<float> {};
INSTANTIATE_TEST_SUITE_P(FrameTimes, WholeLevelsAtFrameTime, testing::Values(1.0f / 120.0f, 0.05f),
                         [](const testing::TestParamInfo<float>& info) {
                           return "Hz" + std::to_string(static_cast<int>(std::lround(1.0f / info.param)));
                         });

TEST_P(WholeLevelsAtFrameTime, FirstThreeLevelsFinishAndAreWon) {
  app::Options o = Autoplay(3);
  o.dt = GetParam();
  o.frames = static_cast<long long>(60.0f * 4.0f * 3.0f / o.dt);  // four game minutes a level
  const app::RunOutcome run = app::RunGame(o);
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.levels.size(), 3u);
  for (const app::LevelResult& r : run.levels) EXPECT_TRUE(r.won) << "level " << r.level;
}

// The casual player reacts late, aims a little off and moves its finger at a person's pace; the
// first levels still fall to it on the first or second try.
TEST_F(WholeLevels, ACasualPlayerWinsEachOfTheFirstThreeLevelsWithinTwoTries) {
  app::Options o = Autoplay(6);
  o.autoplaySkill = app::AutoplaySkill::Casual;
  o.levels.reset();
  o.frames = 60LL * 60 * 4 * 6;
  int won = 0;
  std::vector<int> tries(3, 0);
  // Stop once the third level is won: play level by level on the same save.
  for (int run = 0; run < 6 && won < 3; ++run) {
    o.levels = 1;
    const app::RunOutcome one = app::RunGame(o);
    ASSERT_EQ(one.levels.size(), 1u);
    const app::LevelResult& r = one.levels[0];
    ASSERT_EQ(r.level, won + 1);
    ++tries[static_cast<size_t>(won)];
    if (r.won) ++won;
  }
  EXPECT_EQ(won, 3);
  for (size_t i = 0; i < tries.size(); ++i) EXPECT_LE(tries[i], 2) << "level " << i + 1;
}

TEST_F(WholeLevels, ALostLevelPaysTheCollectedMoneyAndIsPlayedAgain) {
  app::Options o = Autoplay(2);
  o.autoplayToLose = true;
  const app::RunOutcome run = app::RunGame(o);
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.levels.size(), 2u);
  for (const app::LevelResult& r : run.levels) {
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.level, 1);  // the same level again
    EXPECT_EQ(r.index, 0);
  }
  // The first loss of a run pays the 500 the level money starts with; nothing was picked up.
  EXPECT_GE(run.levels[0].money, 500);
  EXPECT_EQ(run.levels[1].money, run.levels[0].money);
  EXPECT_EQ(Stored("LevelID"), 0);  // a loss does not advance the level
}

TEST_F(WholeLevels, ASecondRunContinuesWhereTheFirstStopped) {
  const app::RunOutcome first = app::RunGame(Autoplay(1));
  ASSERT_EQ(first.levels.size(), 1u);
  ASSERT_TRUE(first.levels[0].won);
  const app::RunOutcome second = app::RunGame(Autoplay(1));
  ASSERT_EQ(second.levels.size(), 1u);
  EXPECT_EQ(second.levels[0].level, 2);
  EXPECT_EQ(second.levels[0].index, 1);
  EXPECT_EQ(second.levels[0].money, first.levels[0].money + 500);
}

TEST_F(WholeLevels, SameSeedSameReport) {
  auto reportOf = [&](const char* name) {
    app::Options o = Autoplay(2);
    o.saveDir = save / name;
    o.report = save / name / "report.jsonl";
    EXPECT_EQ(app::RunGame(o).status, 0);
    std::ifstream in(o.report);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const std::string a = reportOf("a");
  const std::string b = reportOf("b");
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.substr(0, a.find('\n')).find("{\"level\":1,\"index\":0,\"result\":"), 0u);
}

// Fifty levels: won, lost, replayed and past the unique ones into the random part. Every level
// start leaves the same objects alive: nothing of an earlier level (titans, bodies, pieces,
// projectiles, effects, strokes, paths) is left behind. The clouds drift on regardless of levels, so
// they only have to stay within what the sky can hold: at most 5 at start-up, each gone within
// 90 s, then one spawn per 7 s or more, each gone within 210 units at 2 units per second (105 s).
TEST_F(WholeLevels, SoakOfFiftyLevelsLeavesNothingBehind) {
  const app::RunOutcome run = app::RunGame(Autoplay(50));
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.levels.size(), 50u);
  ASSERT_GE(run.objectsAtLevelStart.size(), 50u);
  ASSERT_EQ(run.cloudsAtLevelStart.size(), run.objectsAtLevelStart.size());
  constexpr int kMostClouds = 5 + 105 / 7 + 1;
  for (size_t i = 0; i < run.objectsAtLevelStart.size(); ++i) {
    EXPECT_EQ(run.objectsAtLevelStart[i], run.objectsAtLevelStart[0]) << "at level start " << i;
    EXPECT_LE(run.cloudsAtLevelStart[i], kMostClouds) << "at level start " << i;
  }
}

}  // namespace
