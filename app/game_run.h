// One run of the game as the command line asks for it: content check, save folder, scene, the
// windowed or headless loop, the built-in player and the level report. main() and the end-to-end
// tests both run the game through here.
#pragma once
#include <vector>

#include "app/level_report.h"
#include "app/options.h"

namespace app {

struct RunOutcome {
  int status = 0;                         // exit status for main
  std::vector<LevelResult> levels;        // every finished level, in order
  std::vector<int> objectsAtLevelStart;   // live scene objects at each level start
};

// `options.assets` must name the content folder.
RunOutcome RunGame(const Options& options);

}  // namespace app
