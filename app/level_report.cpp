/*
 * Turns finished level records into text: one JSON object per line, written to a file as each
 * record arrives, and a fixed-width table built from a whole list at once. ReportFile opens its
 * file on construction and passes each record through ToJsonLine; its first failed write stops the
 * later ones.
 */
#include "app/level_report.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace app {

namespace {
// Seconds rounded to milliseconds, so the text does not depend on float printing details.
double Rounded(double s) { return static_cast<double>(static_cast<long long>(s * 1000.0 + 0.5)) / 1000.0; }
}  // namespace

std::string ToJsonLine(const LevelResult& r) {
  // An ordered_json keeps insertion order, so the order of these assignments is the key order in
  // the line.
  nlohmann::ordered_json j;
  j["level"] = r.level;
  j["index"] = r.index;
  j["result"] = r.won ? "win" : "lose";
  // For example 12.3456 becomes 12346 whole milliseconds, then 12.346.
  j["seconds"] = Rounded(r.seconds);
  j["titans_killed"] = r.titansKilled;
  j["titans_total"] = r.titansTotal;
  j["money"] = r.money;
  return j.dump();
}

ReportFile::ReportFile(const std::filesystem::path& path) : path_(path) {
  if (path_.empty()) return;
  std::error_code ec;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  out_.open(path_, std::ios::trunc);
}

void ReportFile::Write(const LevelResult& r) {
  if (!out_.is_open() || failed_) return;
  out_ << ToJsonLine(r) << '\n';
  out_.flush();
  // Tested after the flush, so a write error shows on this record and not on a later one.
  if (!out_) {
    failed_ = true;
    eng::LogError("Cannot write the report file " + path_.string() + ": the report is incomplete");
  }
}

std::string FormatTable(const std::vector<LevelResult>& results) {
  std::string out = "level  index  result  seconds  titans  money\n";
  char line[128];
  for (const LevelResult& r : results) {
    std::snprintf(line, sizeof line, "%5lld  %5d  %-6s  %7.1f  %3d/%-3d %6d\n", r.level, r.index, r.won ? "win" : "lose",
                  r.seconds, r.titansKilled, r.titansTotal, r.money);
    out += line;
  }
  return out;
}

}  // namespace app
