// ink-titans: the command line, then one run of the game.
#include <iostream>

#include "app/game_run.h"
#include "app/options.h"

int main(int argc, char** argv) {
  app::Options options;
  if (auto status = app::ParseOptions(argc, argv, options)) return *status;
  // Without --assets: the content folder of the working directory, else the one of the source tree.
  if (options.assets.empty()) options.assets = std::filesystem::is_directory("assets") ? "assets" : INK_DEFAULT_ASSETS;
  const app::RunOutcome outcome = app::RunGame(options);
  if (outcome.status == 0 && options.headless && (options.autoplay || options.levels))
    std::cout << app::FormatTable(outcome.levels);
  return outcome.status;
}
