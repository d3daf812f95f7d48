/*
 * Sends each line to the installed sink, then under one mutex to standard error, the log file and
 * the active capture. The file is opened by the first line that needs it, and its size is counted
 * in memory to decide when to rotate.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace eng {

namespace {

struct LogState {
  std::mutex mutex;
  std::filesystem::path file;
  std::ofstream out;
  std::uintmax_t size = 0;
  std::uintmax_t rotateBytes = kLogRotateBytes;
  // Limits the lazy open to one attempt per SetLogFile, so a path that cannot be opened is not
  // retried for every line.
  bool triedOpen = false;
  bool echo = true;
  LogCapture* capture = nullptr;
};

LogState& State() {
  static LogState s;
  return s;
}

void OpenLogFile(LogState& s) {
  s.triedOpen = true;
  std::error_code ec;
  if (s.file.has_parent_path()) std::filesystem::create_directories(s.file.parent_path(), ec);
  s.out.open(s.file, std::ios::app);
  // Lines are appended, so what an earlier run left in the file counts towards the limit.
  s.size = std::filesystem::file_size(s.file, ec);
  if (ec) s.size = 0;
}

void RotateLogFile(LogState& s) {
  s.out.close();
  std::error_code ec;
  std::filesystem::rename(s.file, RotatedLogFile(s.file), ec);
  // If the old file cannot be moved aside it is deleted, giving up its lines to keep the size
  // bounded.
  if (ec) std::filesystem::remove(s.file, ec);
  OpenLogFile(s);
}

LogSink g_sink = nullptr;

}  // namespace

std::filesystem::path RotatedLogFile(const std::filesystem::path& file) {
  std::filesystem::path rotated = file;
  // For example, game.log becomes game.1.log.
  rotated.replace_extension(".1" + file.extension().string());
  return rotated;
}

void WriteLogLine(std::string_view line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.echo) {
    std::cerr.write(line.data(), static_cast<std::streamsize>(line.size()));
    std::cerr.put('\n');
  }
  if (!s.file.empty()) {
    if (!s.out.is_open() && !s.triedOpen) OpenLogFile(s);
    // The extra 1 is the newline. With a limit of 100 and 90 bytes written, a 9-character line
    // still fits and a 10-character one rotates. An empty file never rotates, so an oversized line
    // is written whole.
    if (s.out.is_open() && s.size > 0 && s.size + line.size() + 1 > s.rotateBytes) RotateLogFile(s);
    if (s.out.is_open()) {
      s.out << line << '\n';
      s.out.flush();
      s.size += line.size() + 1;
    }
  }
  if (s.capture) s.capture->lines_.emplace_back(line);
}

void Log(std::string_view text) {
  // Called before WriteLogLine takes its non-recursive mutex.
  if (g_sink) g_sink(LogLevel::Info, text);
  WriteLogLine(text);
}

void LogWarning(std::string_view text) {
  const std::string line = "Warning: " + std::string(text);
  if (g_sink) g_sink(LogLevel::Warning, line);
  WriteLogLine(line);
}

void LogError(std::string_view text) {
  const std::string line = "Error: " + std::string(text);
  if (g_sink) g_sink(LogLevel::Error, line);
  WriteLogLine(line);
}

void SetLogSink(LogSink sink) { g_sink = sink; }

void SetLogFile(const std::filesystem::path& file, std::uintmax_t rotateBytes) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.out.is_open()) s.out.close();
  s.file = file;
  s.rotateBytes = rotateBytes;
  s.triedOpen = false;
}

void SetLogEcho(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

LogCapture::LogCapture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Captures nest: only the newest collects, and they must end in reverse order of creation.
  previous_ = s.capture;
  s.capture = this;
}

LogCapture::~LogCapture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.capture = previous_;
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace eng
