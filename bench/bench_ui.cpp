// Cost of the UI's per-frame work: laying out and drawing a 200-element canvas, finding the
// element under the pointer, re-shaping a label whose text changes every frame (a money count-up),
// and a frame of 100 running tweens.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/render/draw_list_2d.h"
#include "engine/tween/tween_service.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_events.h"

namespace {

using namespace eng;

// Ten windows of twenty elements: a backdrop, buttons with labels, gauges.
Canvas& BuildCanvas(Scene& scene) {
  Canvas& canvas = scene.CreateObject("canvas").AddComponent<Canvas>();
  for (int w = 0; w < 10; ++w) {
    RectTransform& window = scene.CreateObject("window", &canvas.transform()).AddComponent<RectTransform>();
    window.Stretch(static_cast<float>(w * 10));
    window.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.9f);
    window.gameObject().AddComponent<Image>().color = Color(0.1f, 0.1f, 0.2f, 0.8f);
    // With the window's own backdrop these make 20 elements, so ten windows give 200.
    for (int i = 0; i < 19; ++i) {
      RectTransform& e = scene.CreateObject("element", &window.transform()).AddComponent<RectTransform>();
      // Four columns and five rows, 150 and 120 apart: element 0 is placed at (-225, -300) and
      // element 18 at (75, 180). A size of 140 x 100 leaves gaps between neighbours.
      e.Place(Vec2(0.5f), Vec2(static_cast<float>(i % 4) * 150 - 225, static_cast<float>(i / 4) * 120 - 300),
              Vec2(140, 100));
      // Multiples of three are labels, seven per window, and the other twelve are gauges. Only
      // elements 5 and 10 become buttons, because 0 and 15 are already labels.
      if (i % 3 == 0) {
        Text& t = e.gameObject().AddComponent<Text>();
        t.text = "LVL " + std::to_string(i);
      } else {
        Image& img = e.gameObject().AddComponent<Image>();
        img.SetFillAmount(0.6f);
        // Odd and even gauges take different fills, six of each per window, so both kinds of
        // geometry are in the measurement.
        img.fillMethod = i % 2 ? Image::FillMethod::Radial360 : Image::FillMethod::Horizontal;
        if (i % 5 == 0) e.gameObject().AddComponent<Button>();
      }
    }
  }
  return canvas;
}

void BM_LayoutAndDraw200Elements(benchmark::State& state) {
  Screen::width = 450;
  Screen::height = 800;
  Scene scene;
  Canvas& canvas = BuildCanvas(scene);
  DrawList2D list;
  for (auto _ : state) {
    // The list is reused; without clearing it, each iteration would add another canvas to the
    // last.
    list.Clear();
    canvas.DrawOverlay(list);
    benchmark::DoNotOptimize(list.vertices().data());
  }
  state.counters["triangles"] = static_cast<double>(list.visibleTriangleCount());
}
BENCHMARK(BM_LayoutAndDraw200Elements);

void BM_RaycastUnderPointer(benchmark::State& state) {
  Scene scene;
  BuildCanvas(scene);
  UiEvents& events = scene.GetService<UiEvents>();
  for (auto _ : state) benchmark::DoNotOptimize(events.ButtonAt(Vec2(200, 420)));
}
BENCHMARK(BM_RaycastUnderPointer);

void BM_ShapeChangingLabel(benchmark::State& state) {
  Scene scene;
  Canvas& canvas = scene.CreateObject("canvas").AddComponent<Canvas>();
  RectTransform& r = scene.CreateObject("money", &canvas.transform()).AddComponent<RectTransform>();
  r.Place(Vec2(0.5f), Vec2(0.0f), Vec2(400, 100));
  Text& label = r.gameObject().AddComponent<Text>();
  label.fontSize = 64;
  DrawList2D list;
  int money = 0;
  for (auto _ : state) {
    // The number rises every iteration, so the text is never the same as in the frame before and
    // an earlier shaping of it cannot be reused.
    label.text = std::to_string(money++) + "\n COMPLETED";
    list.Clear();
    canvas.DrawOverlay(list);
  }
}
BENCHMARK(BM_ShapeChangingLabel);

// The value that all 100 tweens read and write.
struct Holder : Behaviour {
  float value = 0.0f;
};

void BM_FrameOf100Tweens(benchmark::State& state) {
  Scene scene;
  Holder& h = scene.CreateObject("h").AddComponent<Holder>();
  for (auto _ : state) {
    state.PauseTiming();
    // The tweens capture h by reference, so it must outlive them. With a duration of 1e6 none
    // finishes within the measured frame.
    for (int i = 0; i < 100; ++i)
      Tweens::To(h, [&h] { return h.value; }, [&h](float v) { h.value = v; }, 1.0f, 1e6f).SetEase(Ease::OutBack);
    state.ResumeTiming();
    scene.Frame(1.0f / 60.0f);
    state.PauseTiming();
    scene.GetService<TweenService>().KillAll();
    // A frame of zero length, off the clock, lets the scene deal with the killed tweens before the
    // next 100 are added.
    scene.Frame(0.0f);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FrameOf100Tweens);

}  // namespace

BENCHMARK_MAIN();
