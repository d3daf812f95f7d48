// Timed sequences: waits on game time, resumption after Update, and the three ways they stop.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace {

using eng::Scene;
using eng::Sequence;
using eng::Wait;

// Runs coroutines on components and steps the Scene by hand to see when they resume. StartSequence
// runs the body up to its first Wait at once; after that a Frame resumes it, following Update,
// once enough game time has passed. Stepper leaves a mark at each stage, so the length of marks
// tells how far it got, and Timed notes the frame and time of its resumption.
struct Stepper : eng::Behaviour {
  std::vector<int> marks;
  int updates = 0;
  int updatesWhenResumed = -1;
  void Update() override { ++updates; }
  Sequence Run() {
    marks.push_back(0);
    co_await Wait(0.5f);
    updatesWhenResumed = updates;
    marks.push_back(1);
    co_await Wait(0.5f);
    marks.push_back(2);
  }
};

TEST(Sequence, RunsToFirstWaitAtOnceThenResumesAfterUpdateWhenTimeHasPassed) {
  Scene scene;
  auto& s = scene.CreateObject("s").AddComponent<Stepper>();
  s.StartSequence(s.Run());
  EXPECT_EQ(s.marks, std::vector<int>{0});
  for (int i = 0; i < 4; ++i) scene.Frame(0.1f);
  EXPECT_EQ(s.marks, std::vector<int>{0});
  scene.Frame(0.1f);  // t = 0.5
  EXPECT_EQ(s.marks, (std::vector<int>{0, 1}));
  // Counts the fifth Update as well, which shows that the sequence resumes after Update within the
  // same frame.
  EXPECT_EQ(s.updatesWhenResumed, 5);
  for (int i = 0; i < 5; ++i) scene.Frame(0.1f);
  EXPECT_EQ(s.marks, (std::vector<int>{0, 1, 2}));
}

TEST(Sequence, WaitFollowsScaledTime) {
  Scene scene;
  auto& s = scene.CreateObject("s").AddComponent<Stepper>();
  s.StartSequence(s.Run());
  // Two seconds of frames pass, but game time stands still and so does the wait.
  eng::Time::timeScale = 0.0f;
  for (int i = 0; i < 20; ++i) scene.Frame(0.1f);
  EXPECT_EQ(s.marks.size(), 1u);
  eng::Time::timeScale = 1.0f;
}

TEST(Sequence, StoppedByStopAllDeactivationAndDestroy) {
  enum Stop { StopAll, Deactivate, Destroy };
  for (Stop how : {StopAll, Deactivate, Destroy}) {
    Scene scene;
    auto& obj = scene.CreateObject("s");
    auto& s = obj.AddComponent<Stepper>();
    s.StartSequence(s.Run());
    eng::Ref<Stepper> ref = &s;
    if (how == StopAll) s.StopAllSequences();
    if (how == Deactivate) obj.SetActive(false);
    if (how == Destroy) scene.Destroy(obj);
    // 1.2 s is longer than both waits together, so a sequence still alive would have left all
    // three marks.
    for (int i = 0; i < 12; ++i) scene.Frame(0.1f);
    if (how == Destroy) {
      // The component is gone here, so only the handle may be tested, not s.
      EXPECT_FALSE(ref);
    } else {
      EXPECT_EQ(s.marks.size(), 1u) << how;
      if (how == Deactivate) {
        obj.SetActive(true);  // reactivation does not bring it back
        for (int i = 0; i < 12; ++i) scene.Frame(0.1f);
        EXPECT_EQ(s.marks.size(), 1u);
      }
    }
  }
}

TEST(Sequence, ASequenceMayDestroyItsOwnObject) {
  struct SelfDestruct : eng::Behaviour {
    bool after = false;
    Sequence Run() {
      co_await Wait(0.1f);
      // Destroys the sequence's own component while its body is running.
      scene().DestroyImmediate(gameObject());
      after = true;
    }
  };
  Scene scene;
  auto& s = scene.CreateObject("s").AddComponent<SelfDestruct>();
  eng::Ref<SelfDestruct> ref = &s;
  s.StartSequence(s.Run());
  scene.Frame(0.1f);
  scene.Frame(0.1f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(scene.objectCount(), 0);
}

}  // namespace

namespace {

struct Timed : eng::Behaviour {
  int resumedFrame = -1;
  double resumedAt = -1.0;
  Sequence Run(float seconds) {
    co_await Wait(seconds);
    resumedFrame = eng::Time::frameCount;
    resumedAt = eng::Time::timeAsDouble;
  }
};

TEST(Sequence, WaitResumesInTheFirstFrameWhoseTimeHasPassed) {
  struct Case {
    float dt;
    int frame;  // first frame whose game time reaches 0.3 s
  };
  // At 0.07 s a frame, four frames give 0.28 and the fifth 0.35, so the wait ends in frame 5.
  for (const Case c : {Case{0.1f, 3}, Case{1.0f / 60.0f, 18}, Case{0.07f, 5}, Case{0.5f, 1}}) {
    // A new Scene starts the frame count again, so each row can expect an absolute frame number.
    Scene scene;
    auto& t = scene.CreateObject("t").AddComponent<Timed>();
    t.StartSequence(t.Run(0.3f));
    // The limit of 40 frames ends the loop if the sequence does not resume.
    for (int i = 0; i < 40 && t.resumedFrame < 0; ++i) scene.Frame(c.dt);
    EXPECT_EQ(t.resumedFrame, c.frame) << "dt " << c.dt;
    // The margin allows for frame times that add up to slightly less than 0.3.
    EXPECT_GE(t.resumedAt + 1e-6, 0.3);
  }
}

}  // namespace
