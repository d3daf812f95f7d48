// Camera fit across screen shapes, and the depth flag for mobile cameras.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "game/scenery/camera_constant_width.h"
#include "game/scenery/fix_mobile_depth.h"

using Tolvik::Utils::CameraConstantWidth;
using Tolvik::Utils::FixMobileDepth;

namespace {

// Checks a component that rescales a camera so the visible width stays that of a 720 x 1280
// screen, and one that adds the depth flag to a camera's texture mode. FittedCamera sets the
// global screen size, builds a camera with the fit and runs one frame, so the tests receive a
// camera whose first fit is done. The screen size is static and outlives a test, which is why
// TearDown puts it back.
class CameraFitTest : public ::testing::Test {
 protected:
  void TearDown() override {
    eng::Screen::width = 450;
    eng::Screen::height = 800;
  }
  // A camera with the fit, started on a screen of the given size.
  eng::Camera& FittedCamera(int width, int height, bool orthographic, bool useUpdate = false, float widthOrHeight = 0) {
    // The size must be in place before the frame below, because the first fit reads it there.
    eng::Screen::width = width;
    eng::Screen::height = height;
    eng::GameObject& obj = scene_.CreateObject("Camera");
    eng::Camera& camera = obj.AddComponent<eng::Camera>();
    camera.orthographic = orthographic;
    camera.orthographicSize = 10.0f;
    camera.fieldOfView = 60.0f;
    // fit_ follows the newest camera; those from earlier calls stay in scene_.
    fit_ = &obj.AddComponent<CameraConstantWidth>();
    fit_->useUpdate = useUpdate;
    fit_->WidthOrHeight = widthOrHeight;
    scene_.Frame(1.0f / 60.0f);
    return camera;
  }

  eng::Scene scene_;
  CameraConstantWidth* fit_ = nullptr;
};

TEST_F(CameraFitTest, TheFirstFitKeepsTheReferenceWidthOnEveryScreenShape) {
  struct Case {
    int width, height;
    float sizeFactor;   // orthographic size over the configured one
    float verticalFov;  // from a configured 60 degrees
  };
  const Case cases[] = {
      {720, 1280, 1.0f, 60.0f},        // the reference shape
      {1080, 1920, 1.0f, 60.0f},       // same shape, more pixels
      {1080, 2340, 1.21875f, 70.26f},  // a tall phone
      {1536, 2048, 0.75f, 46.83f},     // a tablet
  };
  // The factor is the screen's height over width divided by the reference one: (2340 / 1080) /
  // (1280 / 720) = 1.21875, so size 10 becomes 12.1875. For a perspective camera it scales the
  // tangent of half the angle, not the angle.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    EXPECT_NEAR(FittedCamera(c.width, c.height, true).orthographicSize, 10.0f * c.sizeFactor, 1e-4f);
    EXPECT_NEAR(FittedCamera(c.width, c.height, false).fieldOfView, c.verticalFov, 0.01f);
    // fit_ now belongs to the perspective camera. Its horizontal angle comes from the reference
    // shape, so the screen does not change it.
    EXPECT_NEAR(fit_->horizontalFov(), 35.98f, 0.01f);
  }
}

TEST_F(CameraFitTest, VerticalFovFromHorizontal) {
  EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(90.0f, 1.0f), 90.0f, 1e-3f);
  // Given height over width, the same formula turns a vertical angle into a horizontal one: tan 30
  // / 1.7778 = 0.3248, and twice its arctangent is 35.98.
  EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(60.0f, 1280.0f / 720.0f), 35.98f, 0.01f);
}

TEST_F(CameraFitTest, ThePerFrameFitBlendsTowardsTheConfiguredHeight) {
  struct Case {
    float widthOrHeight;
    float size;  // on 1080 x 2340 from a configured 10
  };
  // 0 keeps the width and 1 the height, with values outside clamped; 0.5 gives (12.1875 + 10) / 2
  // = 11.09375.
  for (const Case& c : {Case{0.0f, 12.1875f}, Case{1.0f, 10.0f}, Case{0.5f, 11.09375f}, Case{2.0f, 10.0f},
                        Case{-1.0f, 12.1875f}}) {
    SCOPED_TRACE(c.widthOrHeight);
    eng::Camera& camera = FittedCamera(1080, 2340, true, true, c.widthOrHeight);
    scene_.Frame(1.0f / 60.0f);
    EXPECT_NEAR(camera.orthographicSize, c.size, 1e-4f);
  }
}

TEST_F(CameraFitTest, ThePerFrameFitFollowsAProjectionSwitchAndScreenChanges) {
  eng::Camera& camera = FittedCamera(1080, 2340, true, true);
  camera.orthographic = false;
  scene_.Frame(1.0f / 60.0f);
  EXPECT_NEAR(camera.fieldOfView, 70.26f, 0.01f);
  eng::Screen::width = 1536;
  eng::Screen::height = 2048;
  camera.fieldOfView = 20.0f;  // other code's change is overwritten
  scene_.Frame(1.0f / 60.0f);
  EXPECT_NEAR(camera.fieldOfView, 46.83f, 0.01f);
}

TEST_F(CameraFitTest, WithoutPerFrameFitOnlyTheFirstFitApplies) {
  eng::Camera& camera = FittedCamera(1080, 2340, true, false);
  camera.orthographicSize = 3.0f;
  scene_.Frame(1.0f / 60.0f);
  EXPECT_EQ(camera.orthographicSize, 3.0f);
}

TEST_F(CameraFitTest, MobileDepthAddsTheDepthFlagAndKeepsOthers) {
  for (int before : {0, int(eng::kDepthTextureDepthNormals | eng::kDepthTextureMotionVectors)}) {
    eng::Scene scene;
    auto& obj = scene.CreateObject("Camera");
    auto& camera = obj.AddComponent<eng::Camera>();
    // Set before the component is added, since the flag is expected right after that, without a
    // frame.
    camera.depthTextureMode = before;
    obj.AddComponent<FixMobileDepth>();
    EXPECT_EQ(camera.depthTextureMode, before | eng::kDepthTextureDepth);
  }
}

}  // namespace
