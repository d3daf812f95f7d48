// The log file in the save folder: every line reaches it, and it is moved aside before it would
// pass its size limit, so a long-lived game never fills the disk with its log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LogFile, RotatesBeforePassingItsLimit) {
  const fs::path dir = fs::temp_directory_path() / ("ink-log-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const fs::path file = dir / "ink-titans.log";
  constexpr std::uintmax_t limit = 1000;
  eng::SetLogEcho(false);
  eng::SetLogFile(file, limit);
  for (int i = 0; i < 100; ++i) eng::Log("line " + std::to_string(i) + std::string(40, '.'));
  eng::SetLogFile({});
  eng::SetLogEcho(true);

  const fs::path rotated = eng::RotatedLogFile(file);
  EXPECT_EQ(rotated.filename(), "ink-titans.1.log");
  EXPECT_LE(fs::file_size(file), limit);
  EXPECT_LE(fs::file_size(rotated), limit);
  const std::string newest = Read(file), older = Read(rotated);
  EXPECT_NE(newest.find("line 99."), std::string::npos);
  EXPECT_EQ(newest.find("line 0."), std::string::npos);
  // The older file ends exactly where the newer one starts: no line is lost at the change.
  const int lastOld = std::stoi(older.substr(older.rfind("line ") + 5));
  const int firstNew = std::stoi(newest.substr(5));
  EXPECT_EQ(firstNew, lastOld + 1);
  fs::remove_all(dir);
}

}  // namespace
