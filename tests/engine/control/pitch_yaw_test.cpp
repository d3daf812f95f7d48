// Aiming by drag: scripted pointer input through a real scene turns the rig by the configured
// amount, within its limits; a disabled driver ignores drags; Pitch and Yaw reset to rest.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/control/pitch_yaw_control.h"
#include "engine/control/pitch_yaw_touch_driver.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"

namespace {

using eng::Input;
using eng::Vec2;
using eng::Vec3;

constexpr float kDt = 1.0f / 60.0f;

struct AimRig : ::testing::Test {
  eng::Scene scene;
  eng::GameObject* rig = nullptr;
  eng::PitchYawControl* control = nullptr;
  eng::PitchYawTouchDriver* driver = nullptr;

  void SetUp() override {
    eng::Screen::width = 450;
    eng::Screen::height = 800;
    rig = &scene.CreateObject("aim");
    control = &rig->AddComponent<eng::PitchYawControl>();
    control->yawSensitivity = 180.0f;   // 800 px across: 180 degrees
    control->pitchSensitivity = 80.0f;  // 800 px up: 80 degrees
    driver = &rig->AddComponent<eng::PitchYawTouchDriver>();
    scene.Frame(kDt);
  }
  void Drag(Vec2 from, Vec2 to, int steps = 4) {
    Input::QueuePointerDown(0, from);
    scene.Frame(kDt);
    for (int i = 1; i <= steps; ++i) {
      Input::QueuePointerMove(from + (to - from) * (static_cast<float>(i) / steps));
      scene.Frame(kDt);
    }
    Input::QueuePointerUp(0, to);
    scene.Frame(kDt);
  }
  Vec3 forward() const { return rig->transform().forward(); }
};

TEST_F(AimRig, DragTurnsByTheConfiguredAmountAndTurnsTheRig) {
  Drag({200, 400}, {300, 300});  // 100 px right, 100 px down
  EXPECT_NEAR(control->Yaw, 22.5f, 1e-3f);
  EXPECT_NEAR(control->Pitch, 10.0f, 1e-3f);  // down tips the aim down
  const Vec3 f = forward();
  EXPECT_NEAR(f.y, -std::sin(glm::radians(10.0f)), 1e-4f);
  EXPECT_NEAR(std::atan2(f.x, f.z), glm::radians(22.5f), 1e-4f);
}

TEST_F(AimRig, TurnsStayWithinTheLimits) {
  control->maxYaw = 30.0f;
  control->minPitch = -20.0f;
  Drag({0, 0}, {400, 800});
  EXPECT_FLOAT_EQ(control->Yaw, 30.0f);
  EXPECT_FLOAT_EQ(control->Pitch, -20.0f);
  Drag({400, 800}, {0, 0});  // coming back from the limit turns at once
  EXPECT_NEAR(control->Yaw, -60.0f, 1e-3f);
}

TEST_F(AimRig, DisabledDriverIgnoresDragsAndAHeldFingerDoesNotJumpOnEnable) {
  driver->SetEnabled(false);
  Drag({100, 100}, {400, 400});
  EXPECT_EQ(control->Yaw, 0.0f);
  EXPECT_EQ(control->Pitch, 0.0f);

  Input::QueuePointerDown(0, {100, 100});
  scene.Frame(kDt);
  Input::QueuePointerMove({300, 100});
  scene.Frame(kDt);
  driver->SetEnabled(true);  // the finger is already down and has moved
  scene.Frame(kDt);
  EXPECT_EQ(control->Yaw, 0.0f);
  Input::QueuePointerMove({340, 100});
  scene.Frame(kDt);
  EXPECT_NEAR(control->Yaw, 9.0f, 1e-3f);
  Input::QueuePointerUp(0, {340, 100});
  scene.Frame(kDt);
}

TEST_F(AimRig, ResetReturnsToRestAndYawTurnsAboutWorldUpOnATiltedParent) {
  eng::GameObject& mount = scene.CreateObject("mount");
  mount.transform().SetRotation(eng::Euler(20, 0, 30));  // tipped and rolled
  rig->transform().SetParent(&mount.transform(), false);
  scene.Frame(kDt);
  const Vec3 rest = forward();

  control->Yaw = 40.0f;
  scene.Frame(kDt);
  const Vec3 expected = eng::AngleAxis(40.0f, eng::kUp) * rest;
  EXPECT_NEAR(glm::length(forward() - expected), 0.0f, 1e-4f);

  control->Pitch = 15.0f;
  scene.Frame(kDt);
  control->Pitch = 0.0f;
  control->Yaw = 0.0f;
  scene.Frame(kDt);
  EXPECT_NEAR(glm::length(forward() - rest), 0.0f, 1e-4f);

  // A level reset turns the rig itself and zeroes both: the rig stays as it was set, and the
  // next drag turns from there.
  control->Yaw = 25.0f;
  scene.Frame(kDt);
  const eng::Quat levelStart = eng::Euler(0, 90, 0);
  rig->transform().SetLocalRotation(levelStart);
  control->Yaw = 0.0f;
  control->Pitch = 0.0f;
  scene.Frame(kDt);
  EXPECT_NEAR(std::abs(glm::dot(rig->transform().localRotation(), levelStart)), 1.0f, 1e-5f);
  const Vec3 before = forward();
  control->Yaw = 10.0f;
  scene.Frame(kDt);
  EXPECT_NEAR(glm::length(forward() - eng::AngleAxis(10.0f, eng::kUp) * before), 0.0f, 1e-4f);
}

}  // namespace
