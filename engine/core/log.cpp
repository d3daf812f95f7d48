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
  bool triedOpen = false;
  bool echo = true;
  LogCapture* capture = nullptr;
};

LogState& State() {
  static LogState s;
  return s;
}

}  // namespace


void WriteLogLine(std::string_view line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.echo) {
    std::cerr.write(line.data(), static_cast<std::streamsize>(line.size()));
    std::cerr.put('\n');
  }
  if (!s.file.empty()) {
    if (!s.out.is_open() && !s.triedOpen) {
      s.triedOpen = true;
      std::error_code ec;
      if (s.file.has_parent_path()) std::filesystem::create_directories(s.file.parent_path(), ec);
      s.out.open(s.file, std::ios::app);
    }
    if (s.out.is_open()) {
      s.out << line << '\n';
      s.out.flush();
    }
  }
  if (s.capture) s.capture->lines_.emplace_back(line);
}

void Log(std::string_view text) { WriteLogLine(text); }

void LogWarning(std::string_view text) { WriteLogLine("Warning: " + std::string(text)); }

void LogError(std::string_view text) { WriteLogLine("Error: " + std::string(text)); }

void SetLogFile(const std::filesystem::path& file) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.out.is_open()) s.out.close();
  s.file = file;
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
