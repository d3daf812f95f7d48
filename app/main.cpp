// ink-titans: the command line, then one run of the game.
#include <iostream>

#include "app/content_folder.h"
#include "app/game_run.h"
#include "app/options.h"
#include "engine/platform/paths.h"
#include "engine/platform/system_log.h"

int main(int argc, char** argv) {
  eng::SendLogToSystemLog();
  app::Options options;
  // A value here means stop now, even when it is 0 as after --help; only an empty optional goes on
  // to the game.
  if (auto status = app::ParseOptions(argc, argv, options)) return *status;
  if (options.assets.empty()) {
    // Kept in a variable so that the failure message can list the same folders that were searched.
    const auto candidates = app::ContentCandidates(eng::ProgramFolder(), INK_SOURCE_ASSETS);
    options.assets = app::FindContentFolder(candidates);
    if (options.assets.empty()) {
      std::cerr << "No content folder found; looked in:\n";
      for (const auto& folder : candidates) std::cerr << "  " << folder.generic_string() << "\n";
      std::cerr << "Run with --assets DIR to name one.\n";
      return 2;
    }
  }
  const app::RunOutcome outcome = app::RunGame(options);
  // A headless run with only --frames prints no table; adding --autoplay or --levels does,
  // provided the run ended with status 0.
  if (outcome.status == 0 && options.headless && (options.autoplay || options.levels))
    std::cout << app::FormatTable(outcome.levels);
  return outcome.status;
}
