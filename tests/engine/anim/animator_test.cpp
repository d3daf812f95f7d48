// Animator on a small jointed body in a real scene: triggers switch states and are used up,
// clips pose the named joints, cross-fades blend, exit times chain states, clip events fire
// once per pass, and a limb knocked loose is left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace {

using eng::AnimationClip;
using eng::AnimatorController;
using eng::ParameterType;
using eng::Vec3;

// Fifty frames a second: a run of 0.1 s is 5 frames, and anything timed by frames can be up to
// 0.02 s late.
constexpr float kDt = 0.02f;

// Angle in degrees of `joint`'s local rotation about the X axis.
float PitchOf(const eng::Transform& joint) {
  // A turn by angle a about X has x = sin(a/2) and w = cos(a/2), so twice the arctangent gives the
  // angle with its sign: -40 degrees has x = -0.342 and w = 0.940. The result is only meaningful
  // while the joint turns about X alone.
  const eng::Quat q = joint.localRotation();
  return glm::degrees(2.0f * std::atan2(q.x, q.w));
}

// A body of three nested objects, titan, Leg and Arm, with a controller that SetUp fills but does
// not attach. Each test calls SetController itself, so it can add transitions first. Walk is the
// state the animator starts in; Idle is reachable from any state, Attack only from Walk.
struct Body : ::testing::Test {
  eng::Scene scene;
  eng::GameObject* root = nullptr;
  eng::Transform* leg = nullptr;
  eng::Transform* arm = nullptr;
  eng::Animator* animator = nullptr;
  std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();

  void SetUp() override {
    root = &scene.CreateObject("titan");
    leg = &scene.CreateObject("Leg", &root->transform()).transform();
    arm = &scene.CreateObject("Arm", &leg->gameObject().transform()).transform();
    // The offset is set before a controller is attached, so it belongs to the rest pose that clips
    // are applied to.
    leg->SetLocalPosition({0, 1, 0});
    animator = &root->AddComponent<eng::Animator>();

    auto walk = std::make_shared<AnimationClip>("walk", 1.0f, true);
    walk->Wave("Leg", eng::kRight, 30.0f).AddEvent(0.5f, "step");
    auto idle = std::make_shared<AnimationClip>("idle", 2.0f, true);
    // Two equal keys hold the arm at -40 degrees for the whole clip, so tests need not care at
    // which moment they look.
    idle->Keys("Arm", eng::kRight, {{0.0f, -40.0f}, {2.0f, -40.0f}});
    auto attack = std::make_shared<AnimationClip>("attack", 0.5f, false);
    attack->Keys("Arm", eng::kRight, {{0.0f, 0.0f}, {0.5f, 90.0f}}).Wave("Leg", eng::kUp, 0.2f, 90.0f, 0.0f, 0.0f,
                                                                         eng::ChannelProperty::Position);
    controller->AddParameter("Idle", ParameterType::Trigger);
    controller->AddParameter("Attack", ParameterType::Trigger);
    controller->AddParameter("Angry", ParameterType::Bool);
    controller->AddState("Walk", walk);
    controller->AddState("Idle", idle);
    controller->AddState("Attack", attack);
    controller->AddTransition("Any State", "Idle", 0.0f).When("Idle");
    controller->AddTransition("Walk", "Attack", 0.0f).When("Attack").When("Angry");
    // The attack clip does not loop, so one full pass of 0.5 s leads back to Walk without any
    // trigger.
    controller->AddTransition("Attack", "Walk", 0.0f).AfterExitTime(1.0f);
  }
  void Run(float seconds) {
    // The division can land just below a whole number, and cutting it off would lose a frame;
    // rounding makes 0.24 s exactly 12 frames.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kDt)); ++i) scene.Frame(kDt);
  }
};

TEST_F(Body, WalkClipSwingsTheLegAboutItsRestPose) {
  animator->SetController(controller);
  ASSERT_TRUE(animator->IsInState("Walk"));
  for (float until : {0.1f, 0.24f, 0.6f}) {
    // The times are absolute, so only the remainder is run: 5, 7 and 18 frames. This relies on the
    // clock standing at 0 when the test starts. The clip lasts 1 s, so normalized time equals
    // seconds, and the expected angles are about 17.6, 29.9 and -17.6 degrees.
    Run(until - eng::Time::time);
    const float t = animator->normalizedTime();
    EXPECT_NEAR(t, until, 1e-3f);
    EXPECT_NEAR(PitchOf(*leg), 30.0f * std::sin(2.0f * 3.14159265f * t), 0.05f) << "at " << until;
  }
  EXPECT_EQ(leg->localPosition(), Vec3(0, 1, 0));  // rest placement kept
}

TEST_F(Body, TriggerSwitchesStateOnceAndIsUsedUp) {
  animator->SetController(controller);
  Run(0.1f);
  animator->SetTrigger("Idle");
  scene.Frame(kDt);
  EXPECT_TRUE(animator->IsInState("Idle"));
  // A trigger can be read like a bool, and false here shows that the transition consumed it.
  EXPECT_FALSE(animator->GetBool("Idle"));
  EXPECT_NEAR(PitchOf(*arm), -40.0f, 1e-3f);

  // In Idle already: the any-state transition does not re-enter it, so the trigger waits.
  Run(0.5f);
  animator->SetTrigger("Idle");
  scene.Frame(kDt);
  // Half a second of the 2 s clip is 0.25, and one more frame goes past it. Entering Idle again
  // would have put the time back near 0.
  EXPECT_GT(animator->normalizedTime(), 0.25f);
  EXPECT_TRUE(animator->GetBool("Idle"));
  animator->ResetTrigger("Idle");
  EXPECT_FALSE(animator->GetBool("Idle"));

  eng::LogCapture log;
  animator->SetTrigger("Jump");
  EXPECT_TRUE(log.Contains("'Jump'"));
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(Body, AllConditionsMustHoldAndExitTimeReturnsToWalk) {
  animator->SetController(controller);
  scene.Frame(kDt);
  // The trigger is not lost while Angry is false: it stays set through these five frames and takes
  // effect in the first frame after the bool is true.
  animator->SetTrigger("Attack");
  Run(0.1f);
  EXPECT_TRUE(animator->IsInState("Walk"));  // not angry yet
  animator->SetBool("Angry", true);
  scene.Frame(kDt);
  EXPECT_TRUE(animator->IsInState("Attack"));
  Run(0.24f);
  // A straight climb from 0 to 90 degrees in 0.5 s is near 43 after 0.24 s, so 30 leaves room for
  // a frame either way.
  EXPECT_GT(PitchOf(*arm), 30.0f);
  EXPECT_GT(leg->localPosition().y, 1.1f);  // the position channel lifts the leg
  // Angry is still true here, so staying in Walk also depends on the Attack trigger having been
  // used up.
  Run(0.4f);
  EXPECT_TRUE(animator->IsInState("Walk"));
}

TEST_F(Body, CrossFadeBlendsFromThePoseItLeaves) {
  // Attack merely serves as a spare trigger for this fade. The transition from Walk to Attack
  // cannot fire on it, because Angry stays false.
  controller->AddTransition("Idle", "Walk", 0.4f).When("Attack");
  animator->SetController(controller);
  animator->Play("Idle");
  scene.Frame(kDt);
  ASSERT_NEAR(PitchOf(*arm), -40.0f, 1e-3f);
  animator->SetTrigger("Attack");  // Idle -> Walk, fading over 0.4 s
  scene.Frame(kDt);
  EXPECT_TRUE(animator->isInTransition());
  // Together with the frame before, this is 0.2 s, half of the fade: an even blend of -40 and 0
  // gives -20. The wide bounds only demand a pose clearly between the two.
  Run(0.18f);
  const float mid = PitchOf(*arm);
  EXPECT_GT(mid, -35.0f);
  EXPECT_LT(mid, -5.0f);
  Run(0.4f);
  EXPECT_FALSE(animator->isInTransition());
  EXPECT_NEAR(PitchOf(*arm), 0.0f, 1e-3f);  // Walk does not move the arm: back at rest
}

TEST_F(Body, ClipEventsFireOncePerLoopAndSpeedScalesTime) {
  animator->SetController(controller);
  std::vector<float> at;
  animator->onClipEvent.Add([&](const std::string& name) {
    if (name == "step") at.push_back(eng::Time::time);
  });
  // The step event sits at 0.5 s of a 1 s loop, so it fires near 0.5 and 1.5. At double speed the
  // next second covers clip time 2.2 to 4.2 and passes 2.5 and 3.5, which makes four.
  Run(2.2f);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_NEAR(at[1] - at[0], 1.0f, kDt + 1e-4f);
  animator->speed = 2.0f;
  Run(1.0f);
  EXPECT_EQ(at.size(), 4u);
}

TEST_F(Body, ALimbKnockedLooseIsNoLongerPosedAndJointsAreBoundByName) {
  animator->SetController(controller);
  Run(0.1f);
  leg->SetParent(nullptr, true);
  // The rotation is taken after the detach and compared 0.2 s later. The walk swing would have
  // moved from about 17.6 to 28.5 degrees by then, so a joint still being posed would show.
  const eng::Quat loose = leg->localRotation();
  Run(0.2f);
  EXPECT_EQ(leg->localRotation(), loose);

  // A controller that grows after binding: the new parameter and joint are picked up.
  controller->AddParameter("Wave", ParameterType::Trigger);
  auto wave = std::make_shared<AnimationClip>("wave", 1.0f, true);
  wave->Keys("Hand", eng::kRight, {{0.0f, 45.0f}});
  // The joint must exist before Waving is entered, as the clip finds it by its name under the
  // root.
  eng::Transform& hand = scene.CreateObject("Hand", &root->transform()).transform();
  controller->AddState("Waving", wave);
  controller->AddTransition("Any State", "Waving", 0.0f).When("Wave");
  animator->SetTrigger("Wave");
  scene.Frame(kDt);
  EXPECT_TRUE(animator->IsInState("Waving"));
  EXPECT_NEAR(PitchOf(hand), 45.0f, 1e-3f);

  // The capture starts before SetController, because the missing joints are reported during that
  // call. Both animators share one controller, yet each looks for joints in its own body.
  eng::LogCapture log;
  eng::GameObject& other = scene.CreateObject("bare");
  other.AddComponent<eng::Animator>().SetController(controller);
  EXPECT_TRUE(log.Contains("no joint 'Leg'"));
  Run(0.1f);  // and it plays without a body
}

}  // namespace
