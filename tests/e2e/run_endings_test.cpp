// How a run of the program ends: every ending saves as closing the window does, a second copy
// keeps out of a save folder in use, and output that cannot be written ends the run with status 1.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "app/game_run.h"
#include "engine/core/log.h"
#include "engine/storage/folder_lock.h"
#include "engine/storage/settings.h"
#include "game/state/player_data.h"

namespace {

namespace fs = std::filesystem;

class RunEndings : public ::testing::Test {
 protected:
  void SetUp() override {
    save = fs::temp_directory_path() /
           ("ink-end-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(save);
    eng::SetLogEcho(false);
  }
  void TearDown() override {
    eng::SetLogEcho(true);
    fs::remove_all(save);
  }
  app::Options Headless(long long frames) const {
    app::Options o;
    o.headless = true;
    o.frames = frames;
    o.saveDir = save;
    o.assets = fs::path(INK_SOURCE_DIR) / "assets";
    return o;
  }
  std::string StoredRecord() const {
    eng::Settings::Open(save / "settings.db");
    const std::string text = eng::Settings::GetString("PlayerData", "none");
    eng::Settings::Close();
    return text;
  }
  fs::path save;
};

// A first start writes nothing until something saves; a headless run that stops at its frame count
// saves on the way out as a closed window does.
TEST_F(RunEndings, AHeadlessRunSavesAsItEnds) {
  ASSERT_EQ(app::RunGame(Headless(30)).status, 0);
  const auto record = Tolvik::Utils::PlayerDataFromJson(StoredRecord());
  ASSERT_TRUE(record);
  EXPECT_EQ(record->playerUpgradeData.size(), 3u);
}

// The level counter at the top of its 32-bit range plays, and nothing counts past it: a level won
// there is reported as the win it is, though the counter cannot move on.
TEST_F(RunEndings, ALevelCounterAtTheTopOfItsRangePlays) {
  app::Options o = Headless(20000);
  o.debugLevel = INT32_MAX;
  o.autoplay = true;
  o.levels = 1;
  const app::RunOutcome run = app::RunGame(o);
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.levels.size(), 1u);
  const app::LevelResult& r = run.levels[0];
  EXPECT_EQ(r.level, 2147483648LL);
  EXPECT_EQ(r.titansKilled, r.titansTotal);
  EXPECT_TRUE(r.won);
  EXPECT_NE(app::ToJsonLine(r).find(R"("result":"win")"), std::string::npos) << app::ToJsonLine(r);
}

// Asked to stop from outside (Ctrl-C, a shutdown), a run with no end of its own saves and exits 0.
TEST_F(RunEndings, AStopFromOutsideSavesToo) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    app::Options o = Headless(0);
    o.frames.reset();
    ::_exit(app::RunGame(o).status);
  }
  // The level has started once the analytics journal has its first level event (given a minute,
  // for a machine busy with other tests).
  bool started = false;
  for (int i = 0; i < 6000 && !started; ++i) {
    std::ifstream journal(save / "analytics.jsonl");
    std::stringstream text;
    text << journal.rdbuf();
    started = text.str().find("level_start") != std::string::npos;
    if (!started) ::usleep(10'000);
  }
  EXPECT_TRUE(started) << "the run never started its level";
  ::kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(Tolvik::Utils::PlayerDataFromJson(StoredRecord()));
}

TEST_F(RunEndings, ASecondCopyOnTheSameSaveFolderStaysOut) {
  fs::create_directories(save);
  const eng::FolderLock first(save);
  ASSERT_EQ(first.state(), eng::FolderLock::State::Held);
  EXPECT_EQ(app::RunGame(Headless(30)).status, 1);
  EXPECT_FALSE(fs::exists(save / "settings.db"));
  EXPECT_FALSE(fs::exists(save / "ink-titans.log"));
}

TEST_F(RunEndings, OutputThatCannotBeWrittenEndsWithStatusOne) {
  eng::LogCapture log;
  app::Options report = Headless(60LL * 60 * 4);
  report.autoplay = true;
  report.levels = 1;
  report.report = "/dev/full";
  EXPECT_EQ(app::RunGame(report).status, 1);
  EXPECT_TRUE(log.Contains("Cannot write the report file /dev/full"));

  log.Clear();
  app::Options shot = Headless(2);
  shot.screenshot = "/dev/full";
  EXPECT_EQ(app::RunGame(shot).status, 1);
  EXPECT_FALSE(log.Contains("Screenshot written"));

  app::Options nowhere = Headless(2);
  nowhere.screenshot = "/proc/no-such-folder/shot.png";
  EXPECT_EQ(app::RunGame(nowhere).status, 2) << "checked before anything is played";
}

}  // namespace
