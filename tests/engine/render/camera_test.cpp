// Camera projection: screen and world points convert both ways for both projections.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/screen.h"

namespace eng {
namespace {

// Checks that the camera's conversions between screen pixels, world points and rays agree with one
// another and with its view-projection matrix. The camera under test stands off the origin and is
// tilted, so a missed translation or swapped axis cannot cancel out. Screen's size is static
// state, so the fixture sets 450 by 800 again before each test body, and the expected pixel values
// rest on those numbers.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::width = 450;
    Screen::height = 800;
    camera = &scene.CreateObject("cam").AddComponent<Camera>();
    camera->transform().SetPosition({1, 2, -10});
    camera->transform().SetEulerAngles({10, 20, 0});
  }
  Scene scene;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripInBothProjections) {
  for (bool ortho : {false, true}) {
    camera->orthographic = ortho;
    for (const Vec3 screen : {Vec3(0, 0, 5), Vec3(225, 400, 12), Vec3(449, 799, 0.5f), Vec3(-30, 900, 40)}) {
      const Vec3 world = camera->ScreenToWorldPoint(screen);
      const Vec3 back = camera->WorldToScreenPoint(world);
      EXPECT_NEAR(back.x, screen.x, 1e-2f) << ortho;
      EXPECT_NEAR(back.y, screen.y, 1e-2f) << ortho;
      EXPECT_NEAR(back.z, screen.z, 1e-3f) << ortho;
      // z is the distance in front of the camera, along its forward axis.
      EXPECT_NEAR(glm::dot(world - camera->transform().position(), camera->transform().forward()), screen.z, 1e-3f);
    }
  }
}

TEST_F(CameraTest, ProjectionMatchesTheScreenPointsItReports) {
  for (bool ortho : {false, true}) {
    camera->orthographic = ortho;
    const Vec3 world(3, -1, 8);
    const Vec4 clip = camera->viewProjectionMatrix() * Vec4(world, 1.0f);
    const Vec3 screen = camera->WorldToScreenPoint(world);
    // Dividing by w gives -1 to 1 across the view; halving and adding 0.5 gives 0 to 1, which the
    // width turns into pixels.
    EXPECT_NEAR((clip.x / clip.w * 0.5f + 0.5f) * 450.0f, screen.x, 1e-2f) << ortho;
    EXPECT_NEAR((clip.y / clip.w * 0.5f + 0.5f) * 800.0f, screen.y, 1e-2f) << ortho;
  }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheVisibleHeight) {
  camera->transform().SetEulerAngles({0, 0, 0});
  camera->orthographic = true;
  camera->orthographicSize = 5.0f;
  const Vec3 top = camera->ScreenToWorldPoint({225, 800, 0});
  const Vec3 right = camera->ScreenToWorldPoint({450, 400, 0});
  EXPECT_NEAR(top.y - 2.0f, 5.0f, 1e-4f);
  // The camera stands at x = 1 and half the width is 5 * 450 / 800 = 2.8125, so the right edge
  // lies at x = 3.8125.
  EXPECT_NEAR(right.x - 1.0f, 5.0f * 450.0f / 800.0f, 1e-4f);
  // With the aspect set to 1 the half width equals the half height of 5, although the screen is
  // still 450 by 800.
  camera->SetAspect(1.0f);
  EXPECT_NEAR(camera->ScreenToWorldPoint({450, 400, 0}).x - 1.0f, 5.0f, 1e-4f);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndForgetsDisabledOnes) {
  Camera& other = scene.CreateObject("tagged").AddComponent<Camera>();
  other.gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), &other);
  other.SetEnabled(false);
  EXPECT_EQ(Camera::main(), camera);
  scene.DestroyImmediate(camera->gameObject());
  // The one camera left is disabled, so there is no main camera even though it still carries the
  // tag.
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ScreenPointRayStartsUnderThePointer) {
  const Ray ray = camera->ScreenPointToRay({100, 300});
  const Vec3 onRay = ray.GetPoint(20.0f);
  const Vec3 screen = camera->WorldToScreenPoint(onRay);
  EXPECT_NEAR(screen.x, 100.0f, 1e-2f);
  EXPECT_NEAR(screen.y, 300.0f, 1e-2f);
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace eng
