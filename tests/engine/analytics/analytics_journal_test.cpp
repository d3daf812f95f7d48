// The analytics journal: one JSON object per entry, in order, written through on flush, rotated
// before it passes its size limit; and what the clients hand to it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/analytics/analytics.h"
#include "engine/analytics/analytics_journal.h"
#include "engine/analytics/analytics_recorder.h"
#include "engine/analytics/app_events.h"
#include "engine/analytics/attribution_client.h"
#include "engine/analytics/mobile_analytics.h"
#include "engine/analytics/progression_analytics.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// Every test works in its own temporary folder, named after the process id and the test, so test
// processes running side by side do not write into each other's journal. Analytics and the clock
// are reached through statics shared by the whole process, which is why they are reset around each
// test. What was written is read back from disk through a separate stream, not asked of the
// journal.
class AnalyticsJournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("ink-analytics-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "analytics.jsonl";
    eng::Analytics::Reset();
    eng::Time::Reset();
  }
  void TearDown() override {
    // The reset comes before the folder is deleted, so the shared analytics does not carry this
    // test's journal path into the next test.
    eng::Analytics::Reset();
    fs::remove_all(dir_);
  }

  // A missing file gives an empty list, so a size check after it fails plainly instead of
  // throwing. A last line without its newline still counts as a line.
  static std::vector<std::string> ReadLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  fs::path dir_;
  fs::path file_;
};

TEST_F(AnalyticsJournalTest, EventLineKeepsClientNameParameterOrderAndTimes) {
  eng::Analytics::UseJournal(file_);
  // The clock is set by hand before the event is logged, since no scene runs here to move it. 12.5
  // has an exact float form, so it comes back from the text unchanged.
  eng::Time::time = 12.5f;
  // The names are deliberately out of alphabetical order: "a_last" would come first if anything
  // sorted them. The ordered_json alias matters for the same reason, because plain nlohmann::json
  // sorts keys while parsing and would hide the written order.
  eng::MobileAnalytics::LogEvent("level_finish", {{"level_number", 3},
                                                  {"level_random", false},
                                                  {"result", std::string("win")},
                                                  {"time", 2.0f},
                                                  {"a_last", 1}});
  eng::MobileAnalytics::Flush();

  const auto lines = ReadLines(file_);
  ASSERT_EQ(lines.size(), 1u);
  const json line = json::parse(lines[0]);
  EXPECT_EQ(line["client"], "mobile");
  EXPECT_EQ(line["event"], "level_finish");
  EXPECT_FLOAT_EQ(line["game_time"].get<float>(), 12.5f);
  // The wall time differs on every run, so only its length is compared: 24 characters, down to
  // milliseconds and the closing Z.
  EXPECT_EQ(line["wall_time"].get<std::string>().size(), std::string("2026-12-23T06:00:00.000Z").size());

  std::vector<std::string> keys;
  for (const auto& [key, value] : line["params"].items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"level_number", "level_random", "result", "time", "a_last"}));
  EXPECT_EQ(line["params"]["level_number"], 3);
  EXPECT_EQ(line["params"]["level_random"], false);
  EXPECT_EQ(line["params"]["result"], "win");
  // A float with a whole value has to be written as 2.0, because a bare 2 would be parsed as an
  // integer and fail here.
  EXPECT_TRUE(line["params"]["time"].is_number_float());
}

TEST_F(AnalyticsJournalTest, EntriesOfAllClientsAppearInCallOrderAndFlushWritesThrough) {
  eng::Analytics::UseJournal(file_);
  eng::ProgressionAnalytics::AddProgressionEvent(eng::ProgressionStatus::Start, "1");
  eng::MobileAnalytics::LogEvent("level_start", {{"level_number", 0}});
  eng::AppEvents::LogAppEvent("Level_Start", 0.0f, {{"Level_number", 0}});
  // One flush through a single client is enough for the entries of all three, as they share one
  // journal.
  eng::MobileAnalytics::Flush();

  // Read while the journal is still open: the flush must have reached the file.
  const auto lines = ReadLines(file_);
  ASSERT_EQ(lines.size(), 3u);
  const json first = json::parse(lines[0]);
  EXPECT_EQ(first["client"], "progression");
  EXPECT_EQ(first["progression"], "1");
  EXPECT_EQ(first["status"], "start");
  EXPECT_EQ(json::parse(lines[1])["event"], "level_start");
  const json third = json::parse(lines[2]);
  EXPECT_EQ(third["client"], "app_events");
  EXPECT_EQ(third["value"], 0.0);
}

// The wall times alone take 40 * 24 = 960 bytes, more than the limit of 600, so at least one
// rotation is certain. With the keys added, the entries also outgrow the 1200 bytes that two files
// may hold, so the oldest ones are gone by the end.
TEST_F(AnalyticsJournalTest, RotatesBeforePassingItsLimitAndKeepsOneOlderFile) {
  constexpr std::uintmax_t kLimit = 600;
  eng::Analytics::UseJournal(file_, kLimit);
  // This second journal on the same path is only asked for the name of the rotated file; all
  // entries go through the shared one.
  eng::AnalyticsJournal probe(file_, kLimit);
  for (int i = 0; i < 40; ++i) {
    eng::MobileAnalytics::LogEvent("tick", {{"n", i}});
    eng::MobileAnalytics::Flush();
    // Checking after every flush catches a file that passes the limit briefly and is rotated too
    // late, which a single check at the end would miss.
    ASSERT_LE(fs::file_size(file_), kLimit) << "after entry " << i;
  }
  const fs::path rotated = probe.RotatedFile();
  EXPECT_EQ(rotated.filename(), "analytics.1.jsonl");
  ASSERT_TRUE(fs::exists(rotated));
  EXPECT_LE(fs::file_size(rotated), kLimit);

  // Every line of both files is whole, and the newest entries run on without a gap.
  auto older = ReadLines(rotated);
  const auto newer = ReadLines(file_);
  older.insert(older.end(), newer.begin(), newer.end());
  // Counting starts at the oldest entry that survived, whatever its number. If that is 30, the
  // lines must run 30 to 39 across both files and leave the counter at 40; a lost, repeated or
  // swapped entry breaks the chain.
  int expected = json::parse(older.front())["params"]["n"];
  for (const std::string& line : older) EXPECT_EQ(json::parse(line)["params"]["n"], expected++);
  EXPECT_EQ(expected, 40);
}

TEST_F(AnalyticsJournalTest, AnOversizedJournalFromAnEarlierRunIsMovedAsideFirst) {
  {
    // The inner scope closes the stream, so all 2001 bytes are on disk before the journal looks at
    // the file's size.
    std::ofstream old(file_);
    old << std::string(2000, 'x') << "\n";
  }
  eng::Analytics::UseJournal(file_, 1000);
  eng::MobileAnalytics::LogEvent("fresh");
  eng::MobileAnalytics::Flush();
  ASSERT_EQ(ReadLines(file_).size(), 1u);
  EXPECT_EQ(json::parse(ReadLines(file_)[0])["event"], "fresh");
  // The old content is moved whole, 2000 characters and a newline, even though that is over the
  // limit of 1000.
  EXPECT_EQ(fs::file_size(dir_ / "analytics.1.jsonl"), 2001u);
}

TEST_F(AnalyticsJournalTest, AJournalThatCannotBeOpenedWarnsOnceAndDropsEntries) {
  eng::LogCapture log;
  fs::create_directories(file_);  // a folder where the file should be
  eng::Analytics::UseJournal(file_);
  eng::MobileAnalytics::LogEvent("a");
  eng::MobileAnalytics::LogEvent("b");
  eng::MobileAnalytics::Flush();
  // Two events and a flush each give a chance to complain. Only lines with both the message and
  // this path are counted, so other log output does not disturb the result.
  int warnings = 0;
  for (const std::string& line : log.lines())
    if (line.find("cannot open") != std::string::npos && line.find(file_.string()) != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
}

TEST_F(AnalyticsJournalTest, TheAttributionKeyNeverReachesTheJournal) {
  const std::string key = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
  eng::Analytics::UseJournal(file_);
  eng::AttributionClient::GetInstance(key).Connect();
  eng::MobileAnalytics::Flush();
  const auto lines = ReadLines(file_);
  ASSERT_EQ(lines.size(), 1u);
  // Looking for the first ten characters finds the whole key as well as a shortened form of it.
  // The four at the end are the part that may appear, as key_tail.
  EXPECT_EQ(lines[0].find("ABCDEFGHIJ"), std::string::npos);
  EXPECT_EQ(json::parse(lines[0])["params"]["key_tail"], "2345");
}

// This test has no fixture, so it resets the shared analytics itself, first and last.
TEST(AnalyticsClients, AppEventsInitialisationEndsAsTheBackendSays) {
  eng::Analytics::Reset();
  auto& recorder = eng::Analytics::UseRecorder();
  int done = 0;

  // A failed start still runs the callback: it reports that initialisation is over, and
  // IsInitialized tells whether it worked.
  recorder.initOutcome = eng::AnalyticsBackend::InitOutcome::Fail;
  eng::AppEvents::Init([&] { ++done; });
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(eng::AppEvents::IsInitialized());

  // With a pending outcome Init returns without running the callback, which is kept until
  // FinishInit delivers the result.
  recorder.initOutcome = eng::AnalyticsBackend::InitOutcome::Pending;
  eng::AppEvents::Init([&] { ++done; });
  EXPECT_EQ(done, 1);
  eng::AppEvents::FinishInit(true);
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(eng::AppEvents::IsInitialized());
  eng::AppEvents::FinishInit(true);  // nothing pending: the callback does not run again
  EXPECT_EQ(done, 2);
  eng::Analytics::Reset();
}

}  // namespace
