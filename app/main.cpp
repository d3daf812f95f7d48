// ink-titans: reads the command line and the content, prepares the save folder, builds the scene
// and runs it in a window or headless, with the built-in player and the level report when asked.
#include <iostream>

#include "app/level_recorder.h"
#include "app/level_report.h"
#include "app/options.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/platform/run_windowed.h"
#include "engine/storage/settings.h"
#include "game/content/content.h"
#include "game/scene/game_scene.h"

int main(int argc, char** argv) {
  app::Options options;
  if (auto status = app::ParseOptions(argc, argv, options)) return *status;

  // Invalid content never starts a half-applied game: every problem is printed, then exit 2.
  // Without --assets: the content folder of the working directory, else the one of the source tree.
  std::filesystem::path assets = options.assets;
  if (assets.empty()) assets = std::filesystem::is_directory("assets") ? "assets" : INK_DEFAULT_ASSETS;
  const Tolvik::Level::ContentResult content = Tolvik::Level::LoadContent(assets);
  if (const int errors = Tolvik::Level::PrintProblems(content.problems, std::cerr); errors > 0) {
    std::cerr << errors << (errors == 1 ? " problem" : " problems") << " in the content of " << assets.generic_string()
              << "; the game does not start.\n";
    return 2;
  }
  if (options.checkAssets) {
    std::cout << "Content of " << assets.generic_string() << " is valid.\n";
    return 0;
  }

  if (!options.saveDir.empty()) eng::SetSaveFolder(options.saveDir);
  const std::filesystem::path save = eng::SaveFolder();
  eng::SetLogFile(save / "ink-titans.log");
  eng::Settings::Open(save / "settings.db");
  eng::Random::InitState(options.seed);

  app::ReportFile report(options.report);
  if (!report.ok()) {
    std::cerr << "Cannot write the report file " << options.report.string() << "\n";
    return 2;
  }
  int finishedLevels = 0;
  app::LevelRecorder recorder([&](const app::LevelResult& r) {
    report.Write(r);
    ++finishedLevels;
  });
  auto done = [&](long long frame) {
    if (options.frames && frame >= *options.frames) return true;
    return options.levels && finishedLevels >= *options.levels;
  };

  eng::Scene scene;
  Tolvik::Level::BuildGameScene(scene, content.content, {.debugLevel = options.debugLevel, .freeDrawing = options.freeDraw});
  if (options.headless && options.screenshot.empty()) {
    for (long long frame = 0; !done(frame); ++frame) scene.Frame(options.dt);
  } else {
    // A window; a screenshot of a headless run (or with no display) renders offscreen at --dt.
    eng::WindowOptions window;
    window.screenshot = options.screenshot;
    window.offscreen = options.headless;
    window.fixedDelta = options.dt;
    window.stopAfter = done;
    if (const int status = eng::RunWindowed(scene, window); status != 0) return status;
  }
  if (options.headless && (options.autoplay || options.levels)) std::cout << app::FormatTable(recorder.results());
  return 0;
}
