// Cost of navigation: building the surface of a level with a few buildings, and one frame of a
// crowd of walking, animated titans crossing it round the buildings.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

eng::NavGeometry Level() {
  eng::NavGeometry world;
  world.AddGround({0, 0, 0}, {60, 60});
  for (int i = 0; i < 6; ++i) world.AddBox({-30.0f + 12.0f * i, 3, (i % 2) ? 8.0f : -8.0f}, {3, 3, 4});
  return world;
}

void BM_BuildSurface(benchmark::State& state) {
  eng::Scene scene;
  const eng::NavGeometry world = Level();
  for (auto _ : state) benchmark::DoNotOptimize(scene.GetService<eng::NavMesh>().Build(world));
}
BENCHMARK(BM_BuildSurface)->Unit(benchmark::kMillisecond);

// Titans from a row of spawn points walking to the gun, each with a walking animator of six joints.
void BM_CrowdFrame(benchmark::State& state) {
  eng::Scene scene;
  scene.GetService<eng::NavMesh>().Build(Level());
  auto walk = std::make_shared<eng::AnimationClip>("walk", 1.2f, true);
  const char* joints[] = {"hips", "legL", "legR", "armL", "armR", "head"};
  for (int j = 0; j < 6; ++j) walk->Wave(joints[j], eng::kRight, 25.0f, 60.0f * j);
  auto controller = std::make_shared<eng::AnimatorController>();
  controller->AddState("Walk", walk);

  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    eng::GameObject& titan = scene.CreateObject("titan");
    for (const char* j : joints) scene.CreateObject(j, &titan.transform());
    titan.transform().SetPosition({-50.0f + 2.0f * (i % 50), 0, -40.0f - 2.0f * (i / 50)});
    auto& agent = titan.AddComponent<eng::NavMeshAgent>();
    agent.speed = 3.0f;
    agent.SetDestination({0, 0, 45});
    titan.AddComponent<eng::Animator>().SetController(controller);
  }
  for (int i = 0; i < 30; ++i) scene.Frame(kDt);  // paths planned, crowd moving
  for (auto _ : state) scene.Frame(kDt);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CrowdFrame)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
