/*
 * Turns each entry into one line of JSON and appends it to a file that is opened on first use.
 * Append drives the work: it opens the file if needed, builds the line, rotates when that line
 * would pass the limit, then writes. The stream and the byte count go together, as the count alone
 * decides when to rotate. Written lines may stay in the stdio buffer until Flush or the closing of
 * the file.
 */
#include "engine/analytics/analytics_journal.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace eng {
namespace {

std::string WallClockNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // Milliseconds within the current second: 1700000000123 ms leaves 123, printed as ".123Z".
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  char out[48];
  std::snprintf(out, sizeof out, "%s.%03dZ", text, static_cast<int>(millis));
  return out;
}

nlohmann::ordered_json ToJson(const AnalyticsValue& value) {
  return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

}  // namespace

AnalyticsJournal::AnalyticsJournal(std::filesystem::path file, std::uintmax_t rotateBytes)
    : file_(std::move(file)), rotateBytes_(rotateBytes) {}

AnalyticsJournal::~AnalyticsJournal() {
  if (out_) std::fclose(out_);
}

std::filesystem::path AnalyticsJournal::RotatedFile() const {
  std::filesystem::path rotated = file_;
  // The old extension goes back on after the ".1", so "log.jsonl" becomes "log.1.jsonl".
  rotated.replace_extension(".1" + file_.extension().string());
  return rotated;
}

std::string AnalyticsJournal::ToJsonLine(const AnalyticsEntry& entry, const std::string& wallTime) {
  nlohmann::ordered_json line;
  line["client"] = entry.client;
  // The kind serves as the key: an entry of kind "event" named "jump" gives "event":"jump".
  line[entry.kind] = entry.name;
  if (!entry.status.empty()) line["status"] = entry.status;
  if (entry.value) line["value"] = *entry.value;
  if (!entry.params.empty()) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : entry.params) params[key] = ToJson(value);
    line["params"] = std::move(params);
  }
  line["game_time"] = entry.gameTime;
  line["wall_time"] = wallTime;
  // Names come from the game; replace rather than throw on text that is not valid UTF-8.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool AnalyticsJournal::Open() {
  if (out_) return true;
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  out_ = std::fopen(file_.c_str(), "ab");
  if (!out_) {
    if (!failed_) LogWarning("Analytics journal: cannot open " + file_.string() + ": " + std::strerror(errno));
    failed_ = true;
    return false;
  }
  failed_ = false;
  // The file is opened for appending, so counting starts from what earlier runs left in it.
  size_ = std::filesystem::file_size(file_, ec);
  if (ec) size_ = 0;
  return true;
}

void AnalyticsJournal::Rotate() {
  std::fclose(out_);
  out_ = nullptr;
  std::error_code ec;
  std::filesystem::rename(file_, RotatedFile(), ec);
  if (ec) {
    LogWarning("Analytics journal: cannot move " + file_.string() + " aside: " + ec.message() +
               "; starting it afresh");
    // Without this, Open would append to the same full file and the next line would rotate again.
    std::filesystem::remove(file_, ec);
  }
  Open();
}

void AnalyticsJournal::Append(const AnalyticsEntry& entry) {
  if (!Open()) return;
  const std::string line = ToJsonLine(entry, WallClockNow()) + "\n";
  // With a limit of 100, 90 bytes plus a line of 20 rotates first, while 80 plus 20 still fits. An
  // empty file takes a line of whatever length, since rotating it would gain no room.
  if (size_ > 0 && size_ + line.size() > rotateBytes_) {
    Rotate();
    if (!out_) return;
  }
  if (std::fwrite(line.data(), 1, line.size(), out_) == line.size()) size_ += line.size();
}

void AnalyticsJournal::Flush(std::string_view) {
  if (!out_) return;
  std::fflush(out_);
  // The order matters: fflush hands the stdio buffer to the system, and fsync then pushes it to
  // the disk.
  fsync(fileno(out_));
}

}  // namespace eng
