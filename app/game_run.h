// One run of the game as the command line asks for it: content check, save folder, scene, the
// windowed or headless loop, the built-in player and the level report. main() and the end-to-end
// tests both run the game through here.
#pragma once
#include <functional>
#include <vector>

#include "app/level_report.h"
#include "app/options.h"

namespace app {

struct RunOutcome {
  int status = 0;                         // exit status for main
  std::vector<LevelResult> levels;        // every finished level, in order
  double gameSeconds = 0.0;               // game time the run simulated
  double loopWallSeconds = 0.0;           // real time spent in frames, start-up not counted
  // Counted at every level start, once that frame's removals are done: the live scene objects
  // besides the drifting clouds and the path the new level rides (both are there by design), and
  // the number of clouds.
  std::vector<int> objectsAtLevelStart;
  std::vector<int> cloudsAtLevelStart;
};

// `options.assets` must name the content folder. `finished` is told the outcome once the run is
// over. That is before RunGame returns, except where the page's frames drive the loop: there
// RunGame returns an empty outcome at once and the game goes on in the page.
RunOutcome RunGame(const Options& options, std::function<void(const RunOutcome&)> finished = {});

}  // namespace app
