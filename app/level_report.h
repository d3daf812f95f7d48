// The record of one finished level, written as one JSON line per level for --report, and the
// table ./play prints of a headless run.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace app {

struct LevelResult {
  long long level = 0;  // the level counter plus 1 when the level started (a 32-bit counter may be at its top)
  int index = 0;  // the level index played
  bool won = false;
  double seconds = 0.0;  // game seconds from the start of drawing to the result window
  int titansKilled = 0;
  int titansTotal = 0;
  int money = 0;  // balance after the claim
};

// One JSON object per line, keys in a fixed order, numbers printed the same way on every run.
std::string ToJsonLine(const LevelResult& r);

class ReportFile {
 public:
  // An empty path writes nothing. Opening failures are reported by ok().
  explicit ReportFile(const std::filesystem::path& path);
  bool ok() const { return path_.empty() || out_.is_open(); }
  // Each line is flushed at once; a line that does not reach the file (a full disk) is logged, and
  // failed() tells the run to end with an error.
  void Write(const LevelResult& r);
  bool failed() const { return failed_; }

 private:
  std::filesystem::path path_;
  std::ofstream out_;
  bool failed_ = false;
};

std::string FormatTable(const std::vector<LevelResult>& results);

}  // namespace app
