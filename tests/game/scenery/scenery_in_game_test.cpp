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

// Builds the shipped game scene through the shared fixture and checks that its sky, camera and
// analytics host are wired up. Build creates the scene and Step runs it, so anything that start-up
// reads must be set before Step.
class SceneryInGameTest : public GameFixture {};

TEST_F(SceneryInGameTest, TheSkyStartsWithCloudsAndTheCameraKeepsItsWidth) {
  // The tall shape is chosen because the fit changes the size there; on the reference shape the
  // factor would be 1.
  eng::Screen::width = 1080;
  eng::Screen::height = 2340;
  Build();
  // Read before Step, since the first fit overwrites the configured size.
  const float configured = parts.camera->orthographicSize;
  Step();
  auto* clouds = scene->FindObjectOfType<CloudManager>();
  ASSERT_NE(clouds, nullptr);
  EXPECT_GE(clouds->transform().childCount() - 5, 3);  // four spawn points and the end marker, then clouds
  EXPECT_LE(clouds->transform().childCount() - 5, 5);
  EXPECT_NEAR(parts.camera->orthographicSize, configured * 1.21875f, 1e-4f);
  EXPECT_TRUE(parts.camera->depthTextureMode & eng::kDepthTextureDepth);
  // Screen size is static, so it is put back for later tests.
  eng::Screen::width = 450;
  eng::Screen::height = 800;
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
