// Settings store: values survive reopening, kinds are kept, a batch is one commit, only damage
// SQLite itself finds moves a file aside, and a store that cannot be written is read and left alone.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/storage/settings.h"
#include "tests/engine/storage/full_disk.h"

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

namespace {

// Runs `body` in a child process and gives back its exit status; the body returns 0 when all its
// checks held, else the number of the check that failed.
int InChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    eng::SetLogEcho(false);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

int AsideFiles(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().find(".damaged-") != std::string::npos;
  return n;
}

TEST_F(SettingsFile, ABatchStoresAllOfItsWritesOrNone) {
  ASSERT_TRUE(Settings::Open(file));
  EXPECT_TRUE(Settings::Batch([] {
    Settings::SetInt("LevelID", 2);
    Settings::SetString("PlayerData", "two");
    EXPECT_TRUE(Settings::Batch([] { Settings::SetInt("Nested", 1); }));  // joins the outer commit
  }));
  eng::SetLogEcho(false);
  eng::LogCapture log;
  {
    FullDisk full;
    for (int attempt = 0; attempt < 2; ++attempt)
      EXPECT_FALSE(Settings::Batch([] {
        Settings::SetInt("LevelID", 3);
        Settings::SetString("PlayerData", "three");
      }));
    EXPECT_FALSE(Settings::SetInt("LevelID", 4));
  }
  EXPECT_EQ(Settings::GetInt("LevelID"), 2);
  EXPECT_EQ(Settings::GetString("PlayerData"), "two");
  int reported = 0;
  for (const auto& line : log.lines()) reported += line.find("Settings could not") != std::string::npos;
  EXPECT_EQ(reported, 1) << "a run of failures is logged once";
  // With room again the next save goes through, and everything survives a reopen.
  EXPECT_TRUE(Settings::Batch([] {
    Settings::SetInt("LevelID", 5);
    Settings::SetString("PlayerData", "five");
  }));
  eng::SetLogEcho(true);
  Settings::Close();
  ASSERT_TRUE(Settings::Open(file));
  EXPECT_EQ(Settings::GetInt("LevelID"), 5);
  EXPECT_EQ(Settings::GetString("PlayerData"), "five");
  EXPECT_EQ(Settings::GetInt("Nested"), 1);
}

TEST_F(SettingsFile, ValuesOutsideTheIntRangeAreNeverWrapped) {
  ASSERT_TRUE(Settings::Open(file));
  for (const long long n : {(1LL << 32) + 5, 1LL << 40, -(1LL << 33)}) {
    Settings::Set("LevelID", {.kind = Settings::Value::Kind::Int, .number = n, .text = {}});
    EXPECT_EQ(Settings::GetInt("LevelID", -7), -7) << n;
    EXPECT_EQ(Settings::Get("LevelID")->number, n);
  }
  Settings::SetString("LevelID", "11");
  EXPECT_EQ(Settings::GetInt("LevelID", -7), -7);
  // Kept aside: the first copy stays, a different later one goes under the next free key.
  EXPECT_EQ(Settings::KeepAside("LevelID"), "LevelID.damaged");
  EXPECT_EQ(Settings::KeepAside("LevelID"), "LevelID.damaged");
  Settings::SetInt("LevelID", -1);
  EXPECT_EQ(Settings::KeepAside("LevelID"), "LevelID.damaged.2");
  EXPECT_EQ(Settings::GetString("LevelID.damaged"), "11");
  EXPECT_EQ(Settings::GetInt("LevelID.damaged.2"), -1);
}

// A value of a kind this version does not know (a later version's, or one edited by hand) is
// never read as an int or a string, and the copy kept aside holds its row exactly: kind, number
// and text with their bytes and storage classes.
TEST_F(SettingsFile, AValueOfAnUnknownKindIsKeptAsideByteForByte) {
  auto sql = [&](const char* statement) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  };
  auto row = [&](const char* key) {
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    std::string out = "missing";
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT quote(kind), quote(number), quote(text) FROM settings WHERE key = ?1", -1, &st,
                           nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key, -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW)
        out = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + " " +
              reinterpret_cast<const char*>(sqlite3_column_text(st, 1)) + " " +
              reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
  };
  ASSERT_TRUE(Settings::Open(file));
  Settings::SetInt("LevelID", 5);
  Settings::SetInt("Coins", 9);
  Settings::Close();
  sql("UPDATE settings SET kind = 2 WHERE key = 'LevelID'");
  sql("UPDATE settings SET kind = 0, number = 'nine', text = X'00FF' WHERE key = 'Coins'");
  ASSERT_TRUE(Settings::Open(file));
  for (const char* key : {"LevelID", "Coins"}) {
    ASSERT_TRUE(Settings::Get(key)) << key;
    EXPECT_EQ(Settings::Get(key)->kind, Settings::Value::Kind::Unknown) << key;
    EXPECT_EQ(Settings::GetInt(key, -7), -7) << key;
    EXPECT_EQ(Settings::GetString(key, "none"), "none") << key;
    EXPECT_FALSE(Settings::Set(std::string(key) + ".copy", *Settings::Get(key))) << "an unknown kind is not written";
  }
  EXPECT_EQ(Settings::KeepAside("LevelID"), "LevelID.damaged");
  EXPECT_EQ(Settings::KeepAside("Coins"), "Coins.damaged");
  EXPECT_EQ(Settings::KeepAside("Coins"), "Coins.damaged") << "the same value is kept once";
  Settings::Close();
  EXPECT_EQ(row("LevelID.damaged"), "2 5 ''");
  EXPECT_EQ(row("Coins.damaged"), "0 'nine' X'00FF'");
  EXPECT_EQ(row("LevelID"), "2 5 ''") << "the value itself stays until it is overwritten";
}

// Damage to the key index alone: the table's rows are intact, but the index no longer matches
// them. Only the full integrity check sees it.
TEST_F(SettingsFile, DamageToTheIndexAloneIsFound) {
  ASSERT_TRUE(Settings::Open(file));
  for (int i = 0; i < 20; ++i) Settings::SetInt("key-" + std::to_string(100 + i), i);
  Settings::Close();
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Page 1 is the schema, page 2 the table, page 3 its key index.
  const size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
  const size_t at = bytes.find("key-105", 2 * pageSize);
  ASSERT_NE(at, std::string::npos);
  ASSERT_LT(at, 3 * pageSize) << "the index is on page 3";
  bytes[at + 6] = '9';  // "key-109" now appears twice in the index and "key-105" is missing
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  eng::SetLogEcho(false);
  eng::LogCapture log;
  ASSERT_TRUE(Settings::Open(file));
  eng::SetLogEcho(true);
  EXPECT_TRUE(log.Contains("SQLite finds it damaged")) << (log.lines().empty() ? "" : log.lines()[0]);
  EXPECT_EQ(AsideFiles(dir), 1);
  EXPECT_EQ(Settings::access(), Settings::Access::Writable);
}

// A store that cannot be written is not damaged: it is read, played from, and left as it is.
TEST_F(SettingsFile, AStoreThatCannotBeWrittenIsReadAndLeftAlone) {
  ASSERT_TRUE(Settings::Open(file));
  Settings::SetInt("LevelID", 7);
  Settings::Close();
  // Read-only for everyone; root reads past permissions, so its children run as nobody.
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(dir, readOnly);
  auto readOnlyChecks = [](const fs::path& store, int expected) {
    eng::LogCapture log;
    if (!Settings::Open(store)) return 1;
    if (Settings::access() != Settings::Access::ReadOnly) return 2;
    if (Settings::GetInt("LevelID", -1) != expected) return 3;
    if (Settings::SetInt("LevelID", 8) || Settings::Batch([] { Settings::SetInt("LevelID", 9); })) return 4;
    if (!log.Contains("progress will not be saved")) return 5;
    return 0;
  };
  auto asNobody = [] { return ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0); };
  struct Case {
    const char* what;
    std::function<int()> run;
  };
  const Case cases[] = {
      {"a full disk", [&] {
         FullDisk full;
         return readOnlyChecks(file, 7);
       }},
      {"a read-only folder", [&] { return asNobody() ? readOnlyChecks(file, 7) : 50; }},
      {"a fresh store in a read-only folder", [&] { return asNobody() ? readOnlyChecks(dir / "new.db", -1) : 50; }},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InChild(c.run), 0) << c.what;
    EXPECT_EQ(AsideFiles(dir), 0) << c.what;
    EXPECT_FALSE(fs::exists(dir / "new.db")) << c.what;
  }
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
  ASSERT_TRUE(Settings::Open(file));
  EXPECT_EQ(Settings::GetInt("LevelID"), 7);
}

// Two programs creating the same fresh store at the same moment wait for each other; neither
// takes the other's new file for damage.
TEST_F(SettingsFile, TwoFirstStartsAtOnceBothKeepTheirWrites) {
  for (int round = 0; round < 6; ++round) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
      children[i] = ::fork();
      if (children[i] == 0) {
        eng::SetLogEcho(false);
        ::_exit(Settings::Open(file) && Settings::SetInt("writer" + std::to_string(i), 1) ? 0 : 1);
      }
    }
    for (pid_t child : children) {
      int status = 0;
      ::waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
    EXPECT_EQ(AsideFiles(dir), 0) << "round " << round;
    ASSERT_TRUE(Settings::Open(file));
    EXPECT_EQ(Settings::GetInt("writer0"), 1) << "round " << round;
    EXPECT_EQ(Settings::GetInt("writer1"), 1) << "round " << round;
    Settings::Close();
  }
}

}  // namespace
