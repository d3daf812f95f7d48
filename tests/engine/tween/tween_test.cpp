// Tweens driven by real scene frames: timing, delay, clocks, callbacks, kills and destroyed targets.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tween/tween_service.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"

namespace eng {
namespace {

// Drives tweens by running frames of a real scene and reads the results back from a plain
// component. The fixture's Value helper starts a float tween on that component, and Step advances
// the scene by quarter seconds unless told otherwise, so expected values follow from counting
// frames. Tweens are owned by the scene's service, while the tests hold light handles that may
// outlast both the tween and the scene. Time and Input are global and are reset around the tests.
struct Holder : Behaviour {
  float value = 0.0f;
  int count = 0;
};

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Input::Reset();
    holder = &scene.CreateObject("holder").AddComponent<Holder>();
  }
  // The time scale is global, so a test that fails while it is zero would otherwise freeze the
  // tests after it.
  void TearDown() override { Time::Reset(); }
  void Step(int frames, float dt = 0.25f) {
    for (int i = 0; i < frames; ++i) scene.Frame(dt);
  }
  Tween Value(float to, float duration) {
    // The lambdas copy this local pointer instead of capturing the fixture, and the holder it
    // points to lives as long as the scene does.
    Holder* h = holder;
    return Tweens::To(*h, [h] { return h->value; }, [h](float v) { h->value = v; }, to, duration);
  }

  Scene scene;
  Holder* holder = nullptr;
};

TEST_F(TweenTest, LinearIsHalfWayAtHalfTimeAndDefaultEaseIsOutQuad) {
  Value(10.0f, 1.0f).SetEase(Ease::Linear);
  Step(2);
  EXPECT_FLOAT_EQ(holder->value, 5.0f);
  Step(2);
  EXPECT_FLOAT_EQ(holder->value, 10.0f);

  holder->value = 0.0f;
  Value(10.0f, 1.0f);
  Step(2);
  // OutQuad at half time is 1 - 0.5^2 = 0.75, hence 7.5 of 10.
  EXPECT_FLOAT_EQ(holder->value, 7.5f);
}

TEST_F(TweenTest, DelayWaitsAndReadsTheStartValueWhenItEnds) {
  int updates = 0;
  Value(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnUpdate([&] { ++updates; });
  Step(1);
  holder->value = 2.0f;  // changed during the delay: the tween starts from here
  Step(1);
  EXPECT_EQ(updates, 1);  // the delay ended exactly at this frame: progress 0
  EXPECT_FLOAT_EQ(holder->value, 2.0f);
  Step(2);
  // Half a second after the delay, the tween is half way from 2 to 10: 2 + 8 * 0.5 = 6.
  EXPECT_FLOAT_EQ(holder->value, 6.0f);
  Step(2);
  EXPECT_FLOAT_EQ(holder->value, 10.0f);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeScaleIsZero) {
  CanvasGroup& group = scene.CreateObject("panel").AddComponent<CanvasGroup>();
  group.SetAlpha(0.0f);
  Tweens::DoFade(group, 1.0f, 1.0f).SetUpdate(true).SetEase(Ease::Linear).SetDelay(0.25f);
  Value(10.0f, 1.0f).SetEase(Ease::Linear);
  Time::timeScale = 0.0f;
  Step(3);
  // Three unscaled frames make 0.75 s; less the 0.25 s delay, the fade is at half of its one
  // second.
  EXPECT_FLOAT_EQ(group.alpha(), 0.5f);
  EXPECT_FLOAT_EQ(holder->value, 0.0f);
  Time::timeScale = 1.0f;
  Step(2);
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
  EXPECT_FLOAT_EQ(holder->value, 5.0f);
}

TEST_F(TweenTest, CompletionRunsOnceAfterTheLastUpdate) {
  std::vector<std::string> calls;
  Tween t = Value(1.0f, 0.5f).OnUpdate([&] { calls.push_back("update"); }).OnComplete([&] {
    calls.push_back("complete");
  });
  // Two frames fill the 0.5 s duration; the three extra ones would expose a repeated callback.
  Step(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"update", "update", "complete"}));
  EXPECT_FALSE(t.IsActive());
  t.Kill(true);  // already complete: nothing more
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(scene.GetService<TweenService>().activeCount(), 0);
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstFrame) {
  int completed = 0;
  Value(4.0f, 0.0f).OnComplete([&] { ++completed; });
  Step(1);
  EXPECT_FLOAT_EQ(holder->value, 4.0f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, TwoTweensOnOneTargetBothRun) {
  Transform& t = scene.CreateObject("star").transform();
  t.SetLocalScale(Vec3(0.0f));
  int completed = 0;
  Tweens::DoScale(t, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Step(2);
  Tweens::DoScale(t, 0.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  EXPECT_EQ(scene.GetService<TweenService>().activeCount(), 2);
  // Both write, in the order they were made: the grow reaches 0.75, then the shrink starts from
  // there and takes it half way to 0.
  Step(1);
  EXPECT_FLOAT_EQ(t.localScale().x, 0.375f);
  // The grow writes 1 and finishes, then the shrink writes 0 in the same frame. The order of
  // creation decides which value stays.
  Step(1);
  EXPECT_EQ(completed, 2);
  EXPECT_FLOAT_EQ(t.localScale().y, 0.0f);
}

TEST_F(TweenTest, IntTweenWritesNearestWholeNumbersHalvesToEven) {
  int money = 0;
  std::vector<int> seen;
  Tweens::To(*holder, std::function<int()>([&] { return money; }), [&](int v) {
    money = v;
    seen.push_back(v);
  }, 5, 1.0f).SetEase(Ease::Linear);
  Step(4);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 4, 5}));  // 1.25, 2.5 -> 2, 3.75, 5

  // The distance from INT_MIN to INT_MAX does not fit in an int, so the interpolation needs a
  // wider type.
  int wide = INT_MIN;
  Tweens::To(*holder, std::function<int()>([&] { return wide; }), [&](int v) { wide = v; }, INT_MAX, 1.0f)
      .SetEase(Ease::OutBack);  // overshoots past INT_MAX: held at the end of the range
  Step(4);
  EXPECT_EQ(wide, INT_MAX);
}

TEST_F(TweenTest, KillStopsWithoutCallbacksAndKillCompleteJumpsToTheEnd) {
  int completed = 0;
  Tween a = Value(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Step(1);
  a.Kill();
  Step(4);
  EXPECT_FLOAT_EQ(holder->value, 2.5f);
  EXPECT_EQ(completed, 0);

  Tween b = Value(-3.0f, 1.0f).OnComplete([&] { ++completed; });
  // No frame has run yet, so the end value and the completion callback must both come from inside
  // this call.
  b.Kill(true);
  EXPECT_FLOAT_EQ(holder->value, -3.0f);
  Step(4);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
  GameObject& star = scene.CreateObject("star");
  CanvasGroup& group = star.AddComponent<CanvasGroup>();
  int calls = 0;
  Tween scale = Tweens::DoScale(star.transform(), 2.0f, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
  Tween fade = Tweens::DoFade(group, 0.0f, 1.0f).OnUpdate([&] { ++calls; });
  Step(1);
  EXPECT_EQ(calls, 2);
  // From here on star and group are dangling references; only the tween handles may still be used.
  scene.DestroyImmediate(star);
  Step(8);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(scale.IsActive());
  EXPECT_FALSE(fade.IsActive());
  fade.Kill(true);  // on a dead target: nothing runs
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(scene.GetService<TweenService>().activeCount(), 0);
}

// Chaining on a fresh handle yields a handle, never a reference into a temporary.
static_assert(std::is_same_v<decltype(std::declval<Tween>().SetDelay(1.0f).SetEase(Ease::InSine)), Tween>);
// On a named handle the setters return that same handle by reference, so chaining makes no copy.
static_assert(std::is_same_v<decltype(std::declval<Tween&>().SetDelay(1.0f)), Tween&>);

TEST_F(TweenTest, CallbacksCanChainTweensAndHandlesOutliveTheScene) {
  Tween later;
  // The new tween is made while the service is still running callbacks for this frame, so adding
  // one at that point must not disturb its loop.
  Value(1.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] { later = Value(3.0f, 0.5f).SetEase(Ease::Linear); });
  Step(1);
  EXPECT_FLOAT_EQ(holder->value, 1.0f);
  EXPECT_TRUE(later.IsActive());
  Step(1);  // the chained tween starts moving in the frame after it was made
  EXPECT_FLOAT_EQ(holder->value, 2.0f);

  Tween survivor;
  {
    Scene other;
    Holder& h = other.CreateObject("h").AddComponent<Holder>();
    survivor = Tweens::To(h, [&h] { return h.value; }, [&h](float v) { h.value = v; }, 1.0f, 1.0f);
  }
  EXPECT_FALSE(survivor.IsActive());
  // The lambdas hold a reference to a holder that died with its scene, so neither call may run
  // them.
  survivor.SetDelay(1.0f).Kill(true);
}

}  // namespace
}  // namespace eng
