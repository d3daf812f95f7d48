// Settings store: values survive reopening, kinds are kept, damaged files are moved aside.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/storage/settings.h"

namespace {

namespace fs = std::filesystem;
using eng::Settings;

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("ink-settings-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "settings.db";
  }
  void TearDown() override {
    Settings::Close();
    fs::remove_all(dir);
  }
  fs::path dir, file;
};

TEST_F(SettingsFile, ValuesSurviveReopenAndKeepTheirKind) {
  ASSERT_TRUE(Settings::Open(file));
  Settings::SetInt("Money", 250);
  Settings::SetString("name'; DROP TABLE settings; --", "x");
  Settings::SetString("Weapon", "Pistol");
  Settings::Close();
  ASSERT_TRUE(Settings::Open(file));
  EXPECT_EQ(Settings::GetInt("Money"), 250);
  EXPECT_EQ(Settings::GetString("Weapon"), "Pistol");
  EXPECT_EQ(Settings::GetString("name'; DROP TABLE settings; --"), "x");
  EXPECT_EQ(Settings::GetInt("Weapon", -1), -1);  // a string is not read as an int
  EXPECT_EQ(Settings::GetString("Missing", "none"), "none");
  Settings::DeleteKey("Money");
  EXPECT_FALSE(Settings::HasKey("Money"));
  Settings::DeleteAll();
  EXPECT_FALSE(Settings::HasKey("Weapon"));
}

TEST_F(SettingsFile, DamagedFileIsMovedAsideAndAFreshOneStarts) {
  {
    std::ofstream bad(file, std::ios::binary);
    bad << "this is not a database, just some words that fill more than a header would......"
        << std::string(200, 'x');
  }
  eng::SetLogEcho(false);
  eng::LogCapture log;
  ASSERT_TRUE(Settings::Open(file));
  eng::SetLogEcho(true);
  EXPECT_TRUE(log.Contains("damaged"));
  int aside = 0;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find("settings.db.damaged-") == 0) {
      ++aside;
      std::ifstream in(e.path());
      std::string first;
      in >> first;
      EXPECT_EQ(first, "this");  // the old bytes are kept, not overwritten
    }
  EXPECT_EQ(aside, 1);
  Settings::SetInt("Level", 3);
  EXPECT_EQ(Settings::GetInt("Level"), 3);
}

TEST(Settings, InMemoryUntilOpened) {
  Settings::Close();
  Settings::SetInt("k", 1);
  EXPECT_TRUE(Settings::HasKey("k"));
  Settings::Close();
  EXPECT_FALSE(Settings::HasKey("k"));
}

}  // namespace

namespace {

TEST_F(SettingsFile, AWriteSurvivesAHardKillOfTheWriter) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    eng::SetLogEcho(false);
    if (!Settings::Open(file)) ::_exit(3);
    Settings::SetInt("Money", 777);
    ::kill(::getpid(), SIGKILL);  // no close, no clean exit
    ::_exit(4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_TRUE(Settings::Open(file));
  EXPECT_EQ(Settings::GetInt("Money"), 777);
}

}  // namespace
