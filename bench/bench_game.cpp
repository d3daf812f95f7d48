// The whole game headless: game seconds simulated per wall-clock second while the built-in player
// plays the first ten levels, the start-up time to the first frame rendered offscreen, and the
// peak memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/game_run.h"
#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;

app::Options Base(const char* name) {
  app::Options o;
  o.headless = true;
  o.saveDir = fs::temp_directory_path() / ("ink-bench-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(o.saveDir);
  o.assets = fs::path(INK_SOURCE_DIR) / "assets";
  return o;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_AutoplayFirstTenLevels(benchmark::State& state) {
  eng::SetLogEcho(false);
  double gameSeconds = 0.0, wallSeconds = 0.0, loopSeconds = 0.0;
  for (auto _ : state) {
    app::Options o = Base("autoplay");
    o.autoplay = true;
    o.levels = 10;
    o.frames = 60LL * 60 * 40;
    const auto start = std::chrono::steady_clock::now();
    const app::RunOutcome run = app::RunGame(o);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameSeconds += run.gameSeconds;
    loopSeconds += run.loopWallSeconds;
    state.counters["wins"] = static_cast<double>(std::count_if(run.levels.begin(), run.levels.end(),
                                                                [](const app::LevelResult& r) { return r.won; }));
    fs::remove_all(o.saveDir);
  }
  // Per second of the whole run, start-up included, and per second spent in frames.
  state.counters["game_s_per_wall_s"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
  state.counters["game_s_per_frame_s"] = loopSeconds > 0.0 ? gameSeconds / loopSeconds : 0.0;
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_AutoplayFirstTenLevels)->Iterations(1)->Unit(benchmark::kSecond);

void BM_StartUpToFirstRenderedFrame(benchmark::State& state) {
  eng::SetLogEcho(false);
  for (auto _ : state) {
    app::Options o = Base("startup");
    o.frames = 1;
    o.screenshot = o.saveDir / "first.png";
    benchmark::DoNotOptimize(app::RunGame(o).status);
    fs::remove_all(o.saveDir);
  }
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_StartUpToFirstRenderedFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
