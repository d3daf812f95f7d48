// The attribution key file: read only when it is a regular file of at most 1 KB, so that a link
// to /dev/zero or a FIFO in its place neither exhausts memory nor hangs the start.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "game/analytics/analytics_secret.h"

namespace tv = Tolvik::Scripts::Tolvalytics;

TEST(AnalyticsSecret, OnlyASmallRegularKeyFileIsRead) {
  const auto config = std::filesystem::temp_directory_path() / ("ink-secret-" + std::to_string(getpid()));
  const auto file = config / "ink-titans" / "test.key";
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  unsetenv("INK_TEST_KEY");
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string value;
    std::string sourceEnd;
  };
  const std::string key = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
  const std::vector<Case> cases = {
      {"a key file", [&] { std::ofstream(file) << key << "\n"; }, key, "test.key"},
      {"no file", [] {}, "", "INK_TEST_KEY or " + file.string()},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "", "which is not a regular file (a FIFO)"},
      {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); }, "",
       "which is not a regular file (a character device)"},
      {"a file past 1 KB", [&] { std::ofstream(file) << std::string(1025, 'A'); }, "", "which is larger than 1 KB (1025 bytes)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(config);
    std::filesystem::create_directories(file.parent_path());
    c.make();
    const tv::AnalyticsSecret secret = tv::ReadAnalyticsSecret("INK_TEST_KEY", "test.key");
    EXPECT_EQ(secret.value, c.value);
    EXPECT_TRUE(secret.source.ends_with(c.sourceEnd)) << secret.source;
  }
  std::filesystem::remove_all(config);
  unsetenv("XDG_CONFIG_HOME");
}
