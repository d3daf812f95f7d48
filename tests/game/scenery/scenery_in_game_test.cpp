// The sky and the camera of the real game scene, and its analytics host writing the journal.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/analytics/mobile_analytics.h"
#include "engine/platform/paths.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "game/analytics/tolvalytics_manager.h"
#include "game/scenery/camera_constant_width.h"
#include "game/scenery/cloud_manager.h"
#include "tests/game/game_fixture.h"

namespace {

class SceneryInGameTest : public GameFixture {
 protected:
  void TearDown() override {
    eng::Screen::width = 450;
    eng::Screen::height = 800;
    GameFixture::TearDown();
  }
};

TEST_F(SceneryInGameTest, TheSkyStartsWithCloudsAndTheCameraRendersDepth) {
  Build();
  Step();
  auto* clouds = scene->FindObjectOfType<CloudManager>();
  ASSERT_NE(clouds, nullptr);
  EXPECT_GE(clouds->transform().childCount() - 5, 3);  // four spawn points and the end marker, then clouds
  EXPECT_LE(clouds->transform().childCount() - 5, 5);
  EXPECT_TRUE(parts.camera->depthTextureMode & eng::kDepthTextureDepth);
}

// The main camera keeps the reference width (720 x 1280) on screens narrower than it and the
// configured height on wider ones, in the drawing view and in the battle view.
TEST_F(SceneryInGameTest, TheCameraKeepsTheReferenceShapeInView) {
  struct Case {
    int width, height;
    float size;  // orthographic, from the configured 5
    float fov;   // vertical, from the configured 60 degrees
  };
  const Case cases[] = {
      {1080, 2520, 6.5625f, 74.31f},  // 9:21
      {1080, 1920, 5.0f, 60.0f},      // 9:16, the reference shape
      {1536, 2048, 5.0f, 60.0f},      // 3:4
      {1000, 1600, 5.0f, 60.0f},      // 10:16, a little wider than the reference
      {1280, 720, 5.0f, 60.0f},       // a landscape window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    eng::Screen::width = c.width;
    eng::Screen::height = c.height;
    Build();
    StepSeconds(0.5f);  // the drawing view is open
    ASSERT_TRUE(parts.camera->orthographic);
    EXPECT_NEAR(parts.camera->orthographicSize, c.size, 1e-3f);
    parts.camera->orthographic = false;  // as confirming the drawing turns it
    Step(2);
    EXPECT_NEAR(parts.camera->fieldOfView, c.fov, 0.01f);
  }
}

TEST_F(SceneryInGameTest, TheAnalyticsHostStartsTheClientsIntoTheJournal) {
  Build();
  Step();
  ASSERT_TRUE(Tolvik::Scripts::Tolvalytics::TolvalyticsManager::instance);
  // Flushing first makes the entries available to the file stream opened below.
  eng::MobileAnalytics::Flush();
  std::ifstream in(eng::SaveFolder() / "analytics.jsonl");
  std::string journal((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(journal.find(R"("client":"progression","action":"initialize")"), std::string::npos) << journal;
  EXPECT_NE(journal.find(R"("client":"app_events","action":"activate")"), std::string::npos) << journal;
}

}  // namespace
