// Debug log: plain lines to standard error, to the log file in the save folder and to a sink the
// platform installs (a phone's system log). LogCapture collects the lines written while it lives,
// for tests.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);

// Appends every following line to this file (opened lazily); an empty path stops file output.
// Before the file would grow past `rotateBytes` it is moved aside to <name>.1<ext> (replacing an
// older one) and started afresh, so the log never takes more than about twice that.
inline constexpr std::uintmax_t kLogRotateBytes = 5u * 1024u * 1024u;
void SetLogFile(const std::filesystem::path& file, std::uintmax_t rotateBytes = kLogRotateBytes);
// Where the log moves its older lines.
std::filesystem::path RotatedLogFile(const std::filesystem::path& file);
// Standard error output on or off (tests may silence it).
void SetLogEcho(bool echo);

// Every line also goes to the sink, with its level (none by default).
enum class LogLevel { Info, Warning, Error };
using LogSink = void (*)(LogLevel level, std::string_view line);
void SetLogSink(LogSink sink);

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  friend void WriteLogLine(std::string_view);
  std::vector<std::string> lines_;
  LogCapture* previous_ = nullptr;
};

}  // namespace eng
