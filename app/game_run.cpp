#include "app/game_run.h"

#include <chrono>
#include <iostream>

#include <optional>

#include "app/autoplay.h"
#include "app/level_recorder.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/platform/run_windowed.h"
#include "engine/render/debug_draw.h"
#include "engine/storage/settings.h"
#include "game/battle/battle_manager.h"
#include "game/content/content.h"
#include "game/scene/game_scene.h"
#include "game/scenery/cloud_controller.h"

namespace app {
namespace {

int ObjectsIn(const eng::Transform& root) {
  int n = 1;
  for (int i = 0; i < root.childCount(); ++i) n += ObjectsIn(*root.GetChild(i));
  return n;
}

}  // namespace

RunOutcome RunGame(const Options& options) {
  RunOutcome outcome;
  // Invalid content never starts a half-applied game: every problem is printed, then exit 2.
  const Tolvik::Level::ContentResult content = Tolvik::Level::LoadContent(options.assets);
  if (const int errors = Tolvik::Level::PrintProblems(content.problems, std::cerr); errors > 0) {
    std::cerr << errors << (errors == 1 ? " problem" : " problems") << " in the content of "
              << options.assets.generic_string() << "; the game does not start.\n";
    outcome.status = 2;
    return outcome;
  }
  if (options.checkAssets) {
    std::cout << "Content of " << options.assets.generic_string() << " is valid.\n";
    return outcome;
  }

  if (!options.saveDir.empty()) eng::SetSaveFolder(options.saveDir);
  const std::filesystem::path save = eng::SaveFolder();
  eng::SetLogFile(save / "ink-titans.log");
  eng::Settings::Open(save / "settings.db");
  eng::Random::InitState(options.seed);

  ReportFile report(options.report);
  if (!report.ok()) {
    std::cerr << "Cannot write the report file " << options.report.string() << "\n";
    outcome.status = 2;
    return outcome;
  }

  Tolvik::Level::ResetGameStatics();
  eng::Scene scene;
  int finishedLevels = 0;
  LevelRecorder recorder([&](const LevelResult& r) {
    report.Write(r);
    ++finishedLevels;
  });
  bool levelStarted = false;
  recorder.onLevelStart = [&] { levelStarted = true; };
  auto countLevelStart = [&] {
    if (!levelStarted) return;
    levelStarted = false;
    const std::vector<CloudController*> clouds = scene.FindObjectsOfType<CloudController>(true);
    int sky = 0;
    for (const CloudController* cloud : clouds) sky += ObjectsIn(cloud->transform());
    const ::BattleManager* battle = ::BattleManager::instance.Get();
    const eng::GameObject* ridden = battle ? battle->currentPath() : nullptr;
    const int path = ridden ? ObjectsIn(ridden->transform()) : 0;
    outcome.objectsAtLevelStart.push_back(scene.objectCount() - sky - path);
    outcome.cloudsAtLevelStart.push_back(static_cast<int>(clouds.size()));
  };
  auto done = [&](long long frame) {
    if (options.frames && frame >= *options.frames) return true;
    return options.levels && finishedLevels >= *options.levels;
  };

  eng::Debug::shown = options.debugLevel.has_value();  // debug mode shows the gun's aim line
  const Tolvik::Level::SceneParts parts = Tolvik::Level::BuildGameScene(
      scene, content.content, {.debugLevel = options.debugLevel, .freeDrawing = options.freeDraw});
  std::optional<AutoPlayer> player;
  if (options.autoplay) player.emplace(parts, content.content, options.autoplayToLose);
  auto beforeFrame = [&] {
    countLevelStart();
    if (player) player->Step();
  };
  const auto loopStart = std::chrono::steady_clock::now();
  if (options.headless && options.screenshot.empty()) {
    eng::Screen::width = options.width;  // the layout and the built-in player see the asked-for shape
    eng::Screen::height = options.height;
    for (long long frame = 0; !done(frame); ++frame) {
      beforeFrame();
      scene.Frame(options.dt);
    }
  } else {
    // A window; a screenshot of a headless run (or with no display) renders offscreen at --dt.
    eng::WindowOptions window;
    window.screenshot = options.screenshot;
    window.offscreen = options.headless;
    window.width = options.width;
    window.height = options.height;
    window.fixedDelta = options.dt;
    window.stopAfter = done;
    window.beforeFrame = beforeFrame;
    outcome.status = eng::RunWindowed(scene, window);
  }
  outcome.levels = recorder.results();
  outcome.gameSeconds = eng::Time::timeAsDouble;
  outcome.loopWallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - loopStart).count();
  eng::SetLogFile({});
  eng::Settings::Close();
  return outcome;
}

}  // namespace app
