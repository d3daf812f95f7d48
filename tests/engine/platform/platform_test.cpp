// The platform layer without a window: events reaching input and the game's pause hook, the frame
// limiter's beat, and the haptics recorder.
#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/platform/frame_limiter.h"
#include "engine/platform/haptics.h"
#include "engine/platform/platform_events.h"

namespace eng {
namespace {

using T = PlatformEvent::Type;

class PauseLog : public Behaviour {
 public:
  std::vector<bool> calls;
  void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

class PlatformEventsTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override {
    Input::Reset();
    Screen::width = 450;
    Screen::height = 800;
  }
  void Send(T type, Vec2 at = Vec2(0.0f), int button = 0) {
    PlatformEvent e;
    e.type = type;
    e.position = at;
    e.button = button;
    events.Handle(e);
  }
  Scene scene;
  PauseLog& log = scene.CreateObject("listener").AddComponent<PauseLog>();
  PlatformEvents events{scene};
};

TEST_F(PlatformEventsTest, PauseOnceWhileAwayAndResumeWhenBack) {
  Send(T::FocusLost);
  Send(T::Minimized);  // still away: no second call
  EXPECT_EQ(log.calls, (std::vector<bool>{true}));
  EXPECT_TRUE(events.paused());
  Send(T::Restored);  // shown again but without focus
  EXPECT_TRUE(events.paused());
  Send(T::FocusGained);
  EXPECT_EQ(log.calls, (std::vector<bool>{true, false}));
  Send(T::EnteredBackground);
  Send(T::EnteredForeground);
  EXPECT_EQ(log.calls, (std::vector<bool>{true, false, true, false}));
}

TEST_F(PlatformEventsTest, PointerEventsReachInputAndAHeldPressEndsOnPause) {
  Send(T::PointerDown, {10, 20});
  scene.Frame(0.016f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vec2(10, 20));
  Send(T::PointerDown, {10, 20});  // a repeated press while held is ignored
  Send(T::PointerMove, {30, 40});
  scene.Frame(0.016f);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vec2(30, 40));
  Send(T::FocusLost);
  scene.Frame(0.016f);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Send(T::PointerUp, {30, 40});  // the matching release later changes nothing
  Send(T::PointerDown, {0, 0}, 5);  // no such button
  scene.Frame(0.016f);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(PlatformEventsTest, KeysResizeAndQuit) {
  PlatformEvent key;
  key.type = T::KeyDown;
  key.key = KeyCode::W;
  events.Handle(key);
  scene.Frame(0.016f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  PlatformEvent size;
  size.type = T::Resized;
  size.width = 900;
  size.height = 1600;
  events.Handle(size);
  EXPECT_EQ(Screen::width, 900);
  size.width = 0;  // a zero size while minimised keeps the last one
  events.Handle(size);
  EXPECT_EQ(Screen::width, 900);
  EXPECT_FALSE(events.quitRequested());
  Send(T::Quit);
  EXPECT_TRUE(events.quitRequested());
}

TEST(FrameLimiter, IntervalFollowsTheFrameRateSettings) {
  EXPECT_DOUBLE_EQ(FrameLimiter::Interval(0, 120, true, 60.0), 1.0 / 120.0);
  EXPECT_DOUBLE_EQ(FrameLimiter::Interval(0, -1, true, 60.0), 0.0);
  EXPECT_DOUBLE_EQ(FrameLimiter::Interval(1, 120, true, 60.0), 0.0) << "the swap paces; the target is ignored";
  EXPECT_DOUBLE_EQ(FrameLimiter::Interval(1, 30, false, 60.0), 1.0 / 60.0) << "no waiting swap: emulated";
  EXPECT_DOUBLE_EQ(FrameLimiter::Interval(2, -1, true, 0.0), 2.0 / 60.0) << "unknown refresh counts as 60";
}

TEST(FrameLimiter, KeepsASteadyBeatAndRestartsItAfterAStall) {
  FrameLimiter limiter;
  const double dt = 0.01;
  EXPECT_NEAR(limiter.WaitAfterFrame(0.002, dt), 0.01, 1e-9);
  // The next frame took 4 ms after the previous beat: wait the rest of the interval.
  EXPECT_NEAR(limiter.WaitAfterFrame(0.016, dt), 0.006, 1e-9);
  // A 200 ms stall: go on at once, no burst of catch-up frames after it.
  EXPECT_DOUBLE_EQ(limiter.WaitAfterFrame(0.25, dt), 0.0);
  EXPECT_NEAR(limiter.WaitAfterFrame(0.252, dt), 0.008, 1e-9);
  EXPECT_DOUBLE_EQ(limiter.WaitAfterFrame(0.3, 0.0), 0.0);
}

TEST(Haptics, RecorderKeepsEveryCallInOrder) {
  Haptics::UseRecorder();
  Haptics::Light();
  Haptics::Success();
  Haptics::Failure();
  Haptics::Vibrate(30);
  Haptics::Vibrate(0);  // nothing
  ASSERT_EQ(Haptics::recorded().size(), 4u);
  EXPECT_EQ(Haptics::recorded()[0].kind, HapticKind::Light);
  EXPECT_EQ(Haptics::recorded()[1].kind, HapticKind::Success);
  EXPECT_EQ(Haptics::recorded()[2].kind, HapticKind::Failure);
  EXPECT_EQ(Haptics::recorded()[3].kind, HapticKind::Vibrate);
  EXPECT_EQ(Haptics::recorded()[3].milliseconds, 30);
  Haptics::UseQuiet();
  Haptics::Light();
  Haptics::UseRecorder();
  EXPECT_TRUE(Haptics::recorded().empty()) << "a fresh record, and nothing recorded while quiet";
  Haptics::UseQuiet();
}

}  // namespace
}  // namespace eng
