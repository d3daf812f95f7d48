// Cost of the object model's hot paths: a frame of many updating behaviours, and building and
// destroying object hierarchies.
#include <benchmark/benchmark.h>

#include "engine/core/scene.h"

namespace {

struct Empty : eng::Behaviour {
  int ticks = 0;
  void Update() override { ++ticks; }
};

void BM_FrameOfUpdates(benchmark::State& state) {
  eng::Scene scene;
  // The objects are built before the timed loop, so creating them costs the result nothing.
  for (int i = 0; i < state.range(0); ++i) scene.CreateObject("o").AddComponent<Empty>();
  for (auto _ : state) scene.Frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfUpdates)->Arg(10000);

void BM_CreateAndDestroyHierarchies(benchmark::State& state) {
  eng::Scene scene;
  const eng::Template tmpl("titan", [](eng::Scene& s) -> eng::GameObject& {
    eng::GameObject& root = s.CreateObject("root");
    // One instance is a root with ten limbs, so at Arg(1000) each iteration creates and destroys
    // 11,000 objects and 10,000 behaviours.
    for (int limb = 0; limb < 10; ++limb) s.CreateObject("limb", &root.transform()).AddComponent<Empty>();
    return root;
  });
  for (auto _ : state) {
    for (int i = 0; i < state.range(0); ++i) scene.Destroy(scene.Instantiate(tmpl));
    // This frame is timed too, so work the scene leaves to the frame after a Destroy counts
    // towards the cost.
    scene.Frame(1.0f / 60.0f);
  }
  // An item is a whole hierarchy, not a single object.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateAndDestroyHierarchies)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
