// Render benchmarks: ribbon building; the CPU cost of building and submitting a synthetic heavy
// battle frame (30 titans of 12 parts, 200 projectiles, 300 particles, a drawn gun and a full
// screen of UI quads) to the null backend and to the GL backend; and a heavy battle frame of the
// real game (the built-in player in a battle of five or more titans with debris about) drawn in
// full, waiting for each frame to finish, at 450 x 800 and 1080 x 1920 for every multisampling and
// render scale setting, and at full scale also with the main camera's depth texture off (depth:0)
// to show what that texture costs in the same run. Draw calls of each frame are reported as a counter.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/platform/offscreen_gl.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_backend.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_service.h"
#include "engine/render/render_quality.h"
#include "engine/render/render_settings.h"
#include "engine/storage/settings.h"
#include "engine/physics/rigidbody.h"
#include "app/autoplay.h"
#include "game/battle/battle_manager.h"
#include "game/battle/titan_controller.h"
#include "game/content/content.h"
#include "game/scene/game_scene.h"

namespace {

using namespace eng;

// A widening spiral in the plane at z. The parameter grows by 0.05 per point, so 100 points end at
// t = 4.95 with a horizontal radius of about 1.5.
std::vector<Vec3> Stroke(int points, float z) {
  std::vector<Vec3> pts;
  for (int i = 0; i < points; ++i) {
    const float t = static_cast<float>(i) * 0.05f;
    pts.push_back({std::cos(t) * (1.0f + t * 0.1f), std::sin(t * 1.7f), z});
  }
  return pts;
}

void BM_BuildRibbon(benchmark::State& state) {
  const auto pts = Stroke(static_cast<int>(state.range(0)), 2.0f);
  RibbonStyle style;
  style.startWidth = style.endWidth = 0.3f;
  RibbonFacing facing;
  facing.towardsEye = true;
  facing.eye = {0, 0, -10};
  std::vector<RibbonVertex> verts;
  std::vector<uint32_t> idx;
  for (auto _ : state) {
    // Clearing keeps the capacity, so after the first iteration the figure is for building the
    // ribbon and not for growing the vectors.
    verts.clear();
    idx.clear();
    BuildRibbon(pts, style, facing, verts, idx);
    benchmark::DoNotOptimize(idx.data());
  }
  // The index list still holds the last iteration's ribbon, at three indices per triangle.
  state.counters["triangles"] = static_cast<double>(idx.size() / 3);
}
BENCHMARK(BM_BuildRibbon)->Arg(50)->Arg(500);

// A full screen of UI: panels, buttons, gauges and their labels as quads.
class UiQuads : public Overlay {
 public:
  void DrawOverlay(DrawList2D& list) override {
    // A grid of 20 x 20 quads: the last starts at (418, 760) and ends at (438, 780), just inside
    // the 450 x 800 screen.
    for (int i = 0; i < 400; ++i) {
      const float x = static_cast<float>(i % 20) * 22.0f, y = static_cast<float>(i / 20) * 40.0f;
      // Every third quad has no texture and the others use the white one, so the list keeps
      // changing between the two.
      list.AddQuad(Rect(x, y, 20, 20), Color(1, 1, 1, 0.8f), i % 3 ? Texture::White().get() : nullptr);
    }
  }
};

void BuildBattle(Scene& scene) {
  Screen::width = 450;
  Screen::height = 800;
  // This setting is static and outlives the scene, which is why RunHeavyFrame resets the render
  // settings at the end.
  RenderSettings::skybox = Material::Create(Shader::Gradient);
  auto& cam = scene.CreateObject("cam").AddComponent<Camera>();
  cam.gameObject().SetTag("MainCamera");
  cam.transform().SetPosition({0, 5, -15});
  scene.CreateObject("ground").AddComponent<MeshRenderer>(Mesh::Plane({300, 300}),
                                                          Material::Create(Shader::Lit, Color(0.4f, 0.7f, 0.4f)));
  const std::shared_ptr<Mesh> parts[] = {Mesh::Box(), Mesh::Capsule(), Mesh::Sphere()};
  for (int t = 0; t < 30; ++t) {
    GameObject& titan = scene.CreateObject("titan");
    // Six columns and five rows: titan 0 is at x = -20, z = 20 and titan 29 at x = 20, z = 80.
    titan.transform().SetPosition({static_cast<float>(t % 6) * 8.0f - 20.0f, 0, 20.0f + static_cast<float>(t / 6) * 15.0f});
    // Each titan has a material of its own, shared by its twelve parts, while the 200 shots below
    // all share one.
    auto skin = Material::Create(Shader::Lit, Color(0.8f, 0.3f, 0.2f));
    for (int p = 0; p < 12; ++p) {
      auto& part = scene.CreateObject("part", &titan.transform()).AddComponent<MeshRenderer>(parts[p % 3], skin);
      part.transform().SetLocalPosition({static_cast<float>(p % 3) - 1.0f, static_cast<float>(p / 3) * 1.5f, 0});
    }
  }
  auto shot = Material::Create(Shader::Unlit, Color::Yellow());
  for (int i = 0; i < 200; ++i) {
    auto& r = scene.CreateObject("shot").AddComponent<MeshRenderer>(Mesh::Sphere(), shot);
    r.transform().SetPosition({static_cast<float>(i % 20) - 10.0f, 2.0f, static_cast<float>(i / 20) * 3.0f});
    r.transform().SetLocalScale(Vec3(0.3f));
  }
  for (int i = 0; i < 10; ++i) {
    auto& ps = scene.CreateObject("fx").AddComponent<ParticleSystem>();
    ps.transform().SetPosition({static_cast<float>(i) * 3.0f - 15.0f, 1, 25});
    ps.playOnAwake = false;
    // The lifetime is set before Emit so that the emitted particles get it. At 100 seconds none
    // expires in the single frame simulated below, and ten systems of 30 give the 300 particles.
    ps.startLifetime = 100.0f;
    ps.Emit(30);
  }
  for (int i = 0; i < 5; ++i) {
    auto& line = scene.CreateObject("stroke").AddComponent<LineRenderer>();
    line.useWorldSpace = false;
    line.SetWidth(0.3f);
    const auto pts = Stroke(100, static_cast<float>(i) * 0.1f);
    line.SetPositions(pts);
  }
  scene.CreateObject("ui").AddComponent<UiQuads>();
  // The only simulated frame. The timed loop just renders, so each iteration draws the same scene.
  scene.Frame(1.0f / 60.0f);
}

void RunHeavyFrame(benchmark::State& state, RenderBackend& backend) {
  Scene scene;
  BuildBattle(scene);
  RenderService& render = scene.GetService<RenderService>();
  for (auto _ : state) render.Render(backend);
  state.counters["drawCalls"] = backend.lastDrawCalls();
  RenderSettings::Reset();
}

void BM_HeavyFrameNull(benchmark::State& state) {
  NullBackend backend;
  RunHeavyFrame(state, backend);
}
BENCHMARK(BM_HeavyFrameNull)->Unit(benchmark::kMicrosecond);

void BM_HeavyFrameGl(benchmark::State& state) {
  // The backend is declared after the context, so it is destroyed while the context still exists.
  // A failure of either leaves the backend null.
  auto gl = OffscreenGl::Create(true);
  auto backend = gl ? GlBackend::Create(gl->es()) : nullptr;
  if (!backend) {
    state.SkipWithError("no OpenGL context on this machine");
    // SkipWithError only marks the run as failed; without the return the code would go on to use a
    // null backend.
    return;
  }
  RunHeavyFrame(state, *backend);
}
BENCHMARK(BM_HeavyFrameGl)->Unit(benchmark::kMicrosecond);

// The real game, played by the built-in player until a battle of at least five titans is under
// way with loose pieces and shots about. Built once and shared by every size and setting.
struct GameBattle {
  Scene scene;
  int titans = 0;
  int looseBodies = 0;
  bool ready = false;

  GameBattle() {
    const Tolvik::Level::ContentResult content = Tolvik::Level::LoadContent(std::filesystem::path(INK_SOURCE_DIR) / "assets");
    // With any content problem, ready stays false and the benchmarks are skipped with an error.
    if (!content.problems.empty()) return;
    SetLogEcho(false);
    Settings::Close();
    Tolvik::Level::ResetGameStatics();
    const Tolvik::Level::SceneParts parts = Tolvik::Level::BuildGameScene(scene, content.content, {});
    // The player lives only as long as this constructor. Afterwards the benchmarks render the
    // scene without stepping it, so the battle stays frozen at the moment it was found.
    app::AutoPlayer player(parts, content.content);
    // Gives up after 36,000 frames, which is ten minutes of game time.
    for (int frame = 0; frame < 60 * 60 * 10 && !ready; ++frame) {
      player.Step();
      scene.Frame(1.0f / 60.0f);
      // The battle is inspected every half second of game time, which avoids searching the scene
      // for bodies on every frame.
      if (frame % 30 != 0) continue;
      const ::BattleManager* battle = ::BattleManager::instance.Get();
      // Both counts start afresh at each check, so the reported figures describe the battle that
      // was accepted and not a running total.
      titans = 0;
      // Empty entries in the list are not counted as titans.
      if (battle)
        for (const auto& t : battle->titanControllers) titans += t ? 1 : 0;
      looseBodies = 0;
      for (const Rigidbody* body : scene.FindObjectsOfType<Rigidbody>())
        looseBodies += body->isKinematic() ? 0 : 1;
      // Both conditions must hold at the same check; five titans with 29 loose bodies play on.
      ready = titans >= 5 && looseBodies >= 30;
    }
  }
  static GameBattle& Get() {
    // Built on the first call, outside any timed loop. A failed attempt is kept too, so later
    // settings skip at once instead of playing ten minutes again.
    static GameBattle battle;
    return battle;
  }
};

void BM_GameBattleFrameGl(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const int samples = static_cast<int>(state.range(2));
  const float scale = static_cast<float>(state.range(3)) / 100.0f;
  const bool depth = state.range(4) != 0;
  auto gl = OffscreenGl::Create(true);
  auto backend = gl ? GlBackend::Create(gl->es(), samples) : nullptr;
  if (!backend) {
    state.SkipWithError("no OpenGL context on this machine");
    return;
  }
  GameBattle& battle = GameBattle::Get();
  if (!battle.ready) {
    state.SkipWithError("the game never reached a heavy battle");
    return;
  }
  Screen::width = width;
  Screen::height = height;
  RenderQuality::scale = scale;
  Camera* camera = Camera::main();
  const int depthModes = camera ? camera->depthTextureMode : 0;
  if (camera && !depth) camera->depthTextureMode &= ~kDepthTextureDepth;
  RenderService& render = battle.scene.GetService<RenderService>();
  render.Render(*backend);
  backend->Finish();
  for (auto _ : state) {
    render.Render(*backend);
    backend->Finish();
  }
  RenderQuality::scale = 1.0f;
  if (camera) camera->depthTextureMode = depthModes;
  state.counters["drawCalls"] = backend->lastDrawCalls();
  state.counters["depthTextures"] = backend->lastDepthTextures();
  state.counters["titans"] = battle.titans;
  state.counters["looseBodies"] = battle.looseBodies;
}
BENCHMARK(BM_GameBattleFrameGl)
    ->ArgNames({"w", "h", "msaa", "scale%", "depth"})
    ->ArgsProduct({{450}, {800}, {0, 2, 4}, {50, 75, 100}, {1}})
    ->ArgsProduct({{1080}, {1920}, {0, 2, 4}, {50, 75, 100}, {1}})
    ->ArgsProduct({{450}, {800}, {0, 4}, {100}, {0}})
    ->ArgsProduct({{1080}, {1920}, {0, 4}, {100}, {0}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
