#include "engine/platform/system_log.h"

#include <SDL.h>

#include <string_view>

#include "engine/core/log.h"

namespace eng {
namespace {

// On the desktop SDL would print our lines to standard error a second time, so lines of our own
// category stop here; whatever else SDL logs goes on to the output it had before.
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

SDL_LogPriority PriorityOf(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return SDL_LOG_PRIORITY_WARN;
    case LogLevel::Error: return SDL_LOG_PRIORITY_ERROR;
    case LogLevel::Info: break;
  }
  return SDL_LOG_PRIORITY_INFO;
}

void ToSdl(LogLevel level, std::string_view line) {
  SDL_LogMessage(kLogCategory, PriorityOf(level), "%.*s", static_cast<int>(line.size()), line.data());
}

}  // namespace

void SendLogToSystemLog() {
  static SdlOutput output;
  static const bool installed = [] {
    SDL_LogGetOutputFunction(&output.next, &output.nextData);
    SDL_LogSetOutputFunction(&SdlOutput::Write, &output);
    return true;
  }();
  (void)installed;
  SetLogSink(&ToSdl);
}

}  // namespace eng
