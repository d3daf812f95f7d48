#include "engine/platform/system_log.h"

#include "engine/core/log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace eng {
namespace {

using Seen = std::vector<std::pair<SDL_LogPriority, std::string>>;

// A phone reads the game's log from the system log, which SDL's log feeds.
TEST(Log, EveryLineAlsoGoesToSdlsLogWithItsPriority) {
  SendLogToSystemLog();
  SDL_LogOutputFunction before = nullptr;
  void* beforeData = nullptr;
  SDL_LogGetOutputFunction(&before, &beforeData);
  Seen seen;
  SDL_LogSetOutputFunction(
      [](void* data, int, SDL_LogPriority priority, const char* message) {
        static_cast<Seen*>(data)->emplace_back(priority, message);
      },
      &seen);
  LogCapture capture;
  Log("level 3 started");
  LogWarning("no pattern picture");
  LogError("settings cannot be opened");
  SDL_LogSetOutputFunction(before, beforeData);
  SetLogSink(nullptr);

  const Seen expected = {{SDL_LOG_PRIORITY_INFO, "level 3 started"},
                         {SDL_LOG_PRIORITY_WARN, "Warning: no pattern picture"},
                         {SDL_LOG_PRIORITY_ERROR, "Error: settings cannot be opened"}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(capture.lines().size(), 3u);  // and the game's own outputs still get every line
}

}  // namespace
}  // namespace eng
