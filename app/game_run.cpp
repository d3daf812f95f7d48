#include "app/game_run.h"

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>

#include <functional>
#include <memory>
#include <optional>

#include "app/autoplay.h"
#include "app/level_recorder.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/audio/audio.h"
#include "engine/platform/application.h"
#include "engine/platform/run_windowed.h"
#include "engine/render/debug_draw.h"
#include "engine/render/render_quality.h"
#include "engine/storage/folder_lock.h"
#include "engine/storage/settings.h"
#include "game/battle/battle_manager.h"
#include "game/content/content.h"
#include "game/scene/game_scene.h"
#include "game/scenery/cloud_controller.h"

namespace app {
namespace {

// Whether the file can be opened for writing; a file that was not there before is not left behind.
bool CanWrite(const std::filesystem::path& file, std::string& why) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  const bool existed = std::filesystem::exists(file, ec);
  std::FILE* f = std::fopen(file.c_str(), "ab");
  if (!f) {
    why = std::strerror(errno);
    return false;
  }
  std::fclose(f);
  if (!existed) std::filesystem::remove(file, ec);
  return true;
}

// Asked to stop from outside (Ctrl-C, a system shutdown): the run ends at the next frame and saves
// as any other ending does.
volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }

int ObjectsIn(const eng::Transform& root) {
  int n = 1;
  for (int i = 0; i < root.childCount(); ++i) n += ObjectsIn(*root.GetChild(i));
  return n;
}

// Everything one run holds. It lives on the heap: where the page's frames drive the loop, the run
// goes on after RunGame has returned.
struct Session {
  explicit Session(const Options& o, std::function<void(const RunOutcome&)> whenFinished)
      : options(o), report(o.report), finished(std::move(whenFinished)) {}

  Options options;
  ReportFile report;
  std::function<void(const RunOutcome&)> finished;
  std::unique_ptr<eng::FolderLock> folderLock;
  Tolvik::Level::ContentResult content;
  std::unique_ptr<eng::Scene> scene;
  std::unique_ptr<LevelRecorder> recorder;
  Tolvik::Level::SceneParts parts;
  std::optional<AutoPlayer> player;
  RunOutcome outcome;
  int finishedLevels = 0;
  bool levelStarted = false;
  bool over = false;
  std::chrono::steady_clock::time_point loopStart;
  void (*previousInt)(int) = SIG_DFL;
  void (*previousTerm)(int) = SIG_DFL;

  void CountLevelStart() {
    if (!levelStarted) return;
    levelStarted = false;
    const std::vector<CloudController*> clouds = scene->FindObjectsOfType<CloudController>(true);
    int sky = 0;
    for (const CloudController* cloud : clouds) sky += ObjectsIn(cloud->transform());
    const ::BattleManager* battle = ::BattleManager::instance.Get();
    const eng::GameObject* ridden = battle ? battle->currentPath() : nullptr;
    const int path = ridden ? ObjectsIn(ridden->transform()) : 0;
    outcome.objectsAtLevelStart.push_back(scene->objectCount() - sky - path);
    outcome.cloudsAtLevelStart.push_back(static_cast<int>(clouds.size()));
  }

  bool Done(long long frame) const {
    if (stopRequested || eng::Application::quitRequested) return true;
    if (options.frames && frame >= *options.frames) return true;
    return options.levels && finishedLevels >= *options.levels;
  }

  void BeforeFrame() {
    CountLevelStart();
    if (player) player->Step();
  }

  // The end of the run, however it ended: the outcome, then everything let go.
  void Finish(int status) {
    outcome.status = status;
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    if (report.failed()) outcome.status = 1;
    outcome.levels = recorder->results();
    outcome.gameSeconds = eng::Time::timeAsDouble;
    outcome.loopWallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - loopStart).count();
    eng::Audio::Shutdown();
    eng::SetLogFile({});
    eng::Settings::Close();
    player.reset();
    recorder.reset();
    scene.reset();
    over = true;
    if (finished) finished(outcome);
  }
};

RunOutcome Finished(const std::function<void(const RunOutcome&)>& finished, int status) {
  RunOutcome outcome;
  outcome.status = status;
  if (finished) finished(outcome);
  return outcome;
}

}  // namespace

RunOutcome RunGame(const Options& options, std::function<void(const RunOutcome&)> finished) {
  // Invalid content never starts a half-applied game: every problem is printed, then exit 2.
  Tolvik::Level::ContentResult content = Tolvik::Level::LoadContent(options.assets, options.checkAssets);
  if (const int errors = Tolvik::Level::PrintProblems(content.problems, std::cerr); errors > 0) {
    std::cerr << errors << (errors == 1 ? " problem" : " problems") << " in the content of "
              << options.assets.generic_string() << "; the game does not start.\n";
    return Finished(finished, 2);
  }
  if (options.checkAssets) {
    std::cout << "Content of " << options.assets.generic_string() << " is valid.\n";
    return Finished(finished, 0);
  }

  if (!options.saveDir.empty()) eng::SetSaveFolder(options.saveDir);
  const std::filesystem::path save = eng::SaveFolder();
  // One game per save folder: a second copy would overwrite the first one's progress. It stops
  // before it touches anything there or elsewhere, its report file included.
  auto folderLock = std::make_unique<eng::FolderLock>(save);
  if (folderLock->state() == eng::FolderLock::State::Taken) {
    std::cerr << "Another copy of Ink Titans is using the save folder " << save.string()
              << "; close it first, or give this one its own folder with --save-dir.\n";
    return Finished(finished, 1);
  }

  // Both output files are tried before anything is played, so a bad path costs no run.
  auto session = std::make_shared<Session>(options, std::move(finished));
  Session& s = *session;
  s.folderLock = std::move(folderLock);
  s.content = std::move(content);
  if (!s.report.ok()) {
    std::cerr << "Cannot write the report file " << options.report.string() << "\n";
    return Finished(s.finished, 2);
  }
  if (std::string why; !options.screenshot.empty() && !CanWrite(options.screenshot, why)) {
    std::cerr << "Cannot write the screenshot file " << options.screenshot.string() << ": " << why << "\n";
    return Finished(s.finished, 2);
  }

  const std::filesystem::path logFile = eng::LogFolder() / "ink-titans.log";
  eng::SetLogFile(logFile);
  // A window gives no other sign of where to look when something goes wrong.
  if (!options.headless) std::cout << "Ink Titans writes its log to " << logFile.string() << std::endl;
  eng::Log("Ink Titans " INK_VERSION);
  eng::Settings::Open(save / "settings.db");
  eng::RenderQuality::Load();
  eng::Random::InitState(options.seed);

  Tolvik::Level::ResetGameStatics();
  // A window plays sound on the audio device; headless runs open none and keep a record.
  if (options.headless)
    eng::Audio::UseRecorder();
  else
    eng::Audio::UseDevice();
  s.scene = std::make_unique<eng::Scene>();
  s.recorder = std::make_unique<LevelRecorder>([&s](const LevelResult& r) {
    s.report.Write(r);
    ++s.finishedLevels;
  });
  s.recorder->onLevelStart = [&s] { s.levelStarted = true; };
  stopRequested = 0;
  s.previousInt = std::signal(SIGINT, RequestStop);
  s.previousTerm = std::signal(SIGTERM, RequestStop);

  eng::Debug::shown = options.debugLevel.has_value();  // debug mode shows the gun's aim line
  s.parts = Tolvik::Level::BuildGameScene(
      *s.scene, s.content.content, {.debugLevel = options.debugLevel, .freeDrawing = options.freeDraw, .mute = options.mute});
  if (options.autoplay) s.player.emplace(s.parts, s.content.content, options.autoplayToLose, options.autoplaySkill);
  s.loopStart = std::chrono::steady_clock::now();
  if (options.headless && options.screenshot.empty()) {
    eng::Screen::width = options.width;  // the layout and the built-in player see the asked-for shape
    eng::Screen::height = options.height;
    for (long long frame = 0; !s.Done(frame); ++frame) {
      s.BeforeFrame();
      s.scene->Frame(options.dt);
    }
    s.scene->SendApplicationQuit();  // the end of a headless run saves as closing the window does
    s.Finish(0);
  } else {
    // A window; a screenshot of a headless run (or with no display) renders offscreen at --dt.
    eng::WindowOptions window;
    window.screenshot = options.screenshot;
    window.offscreen = options.headless;
    window.width = options.width;
    window.height = options.height;
    window.fixedDelta = options.dt;
    window.stopAfter = [&s](long long frame) { return s.Done(frame); };
    window.beforeFrame = [&s] { s.BeforeFrame(); };
    // The session stays alive for as long as the loop may run.
    window.ended = [session](int status) { session->Finish(status); };
    eng::RunWindowed(*s.scene, window);
  }
  return s.over ? s.outcome : RunOutcome{};
}

}  // namespace app
