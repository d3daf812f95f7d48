#include "engine/core/log.h"

#include <SDL.h>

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
  s.size = std::filesystem::file_size(s.file, ec);
  if (ec) s.size = 0;
}

void RotateLogFile(LogState& s) {
  s.out.close();
  std::error_code ec;
  std::filesystem::rename(s.file, RotatedLogFile(s.file), ec);
  if (ec) std::filesystem::remove(s.file, ec);
  OpenLogFile(s);
}

// Every line also goes to SDL's log, which on a phone is the system log. On the desktop SDL would
// print it to standard error a second time, so lines of our own category stop there; whatever else
// SDL logs goes on to the output it had before. The game's own code logs to SDL only through here.
constexpr int kLogCategory = SDL_LOG_CATEGORY_APPLICATION;

struct SdlOutput {
  SDL_LogOutputFunction next = nullptr;
  void* nextData = nullptr;

  static void Write(void* self, int category, SDL_LogPriority priority, const char* message) {
    const auto* output = static_cast<const SdlOutput*>(self);
#ifndef __ANDROID__
    if (category == kLogCategory) return;
#endif
    if (output->next) output->next(output->nextData, category, priority, message);
  }
};

void SendToSdl(std::string_view line, SDL_LogPriority priority) {
  static SdlOutput output;
  static const bool installed = [] {
    SDL_LogGetOutputFunction(&output.next, &output.nextData);
    SDL_LogSetOutputFunction(&SdlOutput::Write, &output);
    return true;
  }();
  (void)installed;
  SDL_LogMessage(kLogCategory, priority, "%.*s", static_cast<int>(line.size()), line.data());
}

}  // namespace

std::filesystem::path RotatedLogFile(const std::filesystem::path& file) {
  std::filesystem::path rotated = file;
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
  SendToSdl(text, SDL_LOG_PRIORITY_INFO);
  WriteLogLine(text);
}

void LogWarning(std::string_view text) {
  const std::string line = "Warning: " + std::string(text);
  SendToSdl(line, SDL_LOG_PRIORITY_WARN);
  WriteLogLine(line);
}

void LogError(std::string_view text) {
  const std::string line = "Error: " + std::string(text);
  SendToSdl(line, SDL_LOG_PRIORITY_ERROR);
  WriteLogLine(line);
}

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
