// Drifting clouds: the start-up count, spawning after the drawn interval, and removal at the end X.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/scenery/cloud_controller.h"
#include "game/scenery/cloud_manager.h"

namespace {

// Runs a cloud spawner and the clouds it makes in small scenes, stepping frames by hand.
// AddManagerTo wires a manager to spawn points, an end marker and this template before the first
// frame; the manager then creates clouds as its own children, which is how Clouds counts them.
// Each cloud moves towards the end X at its own speed and is destroyed on arrival. Equal minimum
// and maximum times make the random interval a fixed one, so the frame of a spawn can be
// predicted.
eng::Template CloudTemplate() {
  return eng::Template("Cloud", [](eng::Scene& scene) -> eng::GameObject& {
    eng::GameObject& cloud = scene.CreateObject("Cloud");
    cloud.AddComponent<CloudController>();
    return cloud;
  });
}

class CloudsTest : public ::testing::Test {
 protected:
  // A manager with two spawn points at x = 40 and the end marker at x = -40.
  CloudManager& AddManager(int minCount, int maxCount, float minTime = 5.0f, float maxTime = 5.0f) {
    return AddManagerTo(scene_, minCount, maxCount, minTime, maxTime);
  }
  // Takes the scene as an argument so that a test can use a new scene for each seed instead of
  // scene_.
  static CloudManager& AddManagerTo(eng::Scene& scene, int minCount, int maxCount, float minTime, float maxTime) {
    eng::GameObject& sky = scene.CreateObject("Sky");
    auto& manager = sky.AddComponent<CloudManager>();
    // The spawn points and the end marker are not parented to the manager, so they do not add to
    // its child count.
    for (float y : {10.0f, 14.0f}) {
      eng::GameObject& point = scene.CreateObject("Spawn");
      point.transform().SetPosition({40.0f, y, 30.0f});
      manager.pointsRespawn.push_back(&point);
    }
    eng::GameObject& end = scene.CreateObject("End");
    end.transform().SetPosition({-40.0f, 0.0f, 0.0f});
    manager.endMoveClouds = &end;
    manager.prefabsCloud = {CloudTemplate(), CloudTemplate()};
    manager.minCountBeginClouds = minCount;
    manager.maxCountBeginClouds = maxCount;
    manager.minTimeGenerationClouds = minTime;
    manager.maxTimeGenerationClouds = maxTime;
    manager.minSpeedMoveClouds = 1.0f;
    manager.maxSpeedMoveClouds = 2.0f;
    return manager;
  }
  static int Clouds(const CloudManager& manager) { return manager.transform().childCount(); }

  eng::Scene scene_;
};

TEST_F(CloudsTest, StartUpPlacesTwoToFourCloudsThirtyUnitsBeforeTheirSpawnPoints) {
  bool seen[6] = {};
  // The upper count is exclusive, so 2 and 5 give 2, 3 or 4 clouds. Forty seeds are enough for
  // each of these to turn up at least once.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    eng::Random::InitState(seed);
    eng::Scene scene;
    CloudManager& manager = AddManagerTo(scene, 2, 5, 5.0f, 5.0f);
    scene.Frame(0.01f);
    const int count = Clouds(manager);
    ASSERT_GE(count, 2);
    // Also keeps the index into seen within its six entries.
    ASSERT_LE(count, 4);
    seen[count] = true;
    for (eng::Transform* cloud : manager.transform().children()) {
      EXPECT_NEAR(cloud->position().x, 10.0f, 0.05f);  // 40 - 30, then a step of at most 2 * 0.01
      // The end marker lies at z = 0, so an unchanged 30 shows that the cloud does not head for
      // the marker's full position.
      EXPECT_EQ(cloud->position().z, 30.0f);
      const auto& controller = *cloud->gameObject().GetComponent<CloudController>();
      EXPECT_GE(controller.Speed(), 1.0f);
      EXPECT_LE(controller.Speed(), 2.0f);
    }
  }
  EXPECT_TRUE(seen[2] && seen[3] && seen[4]);
}

TEST_F(CloudsTest, TheNextCloudComesOnceMoreThanTheIntervalHasPassed) {
  // The counts of 0 leave the sky empty at the start, so a cloud seen later comes from the timer.
  CloudManager& manager = AddManager(0, 0, 0.5f, 0.5f);
  scene_.Frame(0.25f);
  // 0.25 is exact in binary, so the sum is exactly 0.5 and tests the strict comparison; the third
  // frame brings it to 0.75.
  scene_.Frame(0.25f);  // exactly 0.5 s: not yet
  EXPECT_EQ(Clouds(manager), 0);
  scene_.Frame(0.25f);
  ASSERT_EQ(Clouds(manager), 1);
  eng::Transform* cloud = manager.transform().GetChild(0);
  EXPECT_EQ(cloud->position().z, 30.0f);
  const float y = cloud->position().y;
  EXPECT_TRUE(y == 10.0f || y == 14.0f);
}

TEST_F(CloudsTest, ACloudDriftsAlongXAndIsRemovedAtTheEnd) {
  struct Case {
    const char* name;
    float startX, speed;
    bool removedWithinFrames;
  };
  // At 20 units a second the first cloud covers 40 units in 100 frames of 0.02 s, inside the limit
  // of 150. The second stands 0.4 from the end with no speed, so nearness alone removes it.
  for (const Case& c : {Case{"drifts to the end", 0.0f, 20.0f, true},
                        Case{"starts within arrival distance", -39.6f, 0.0f, true},
                        Case{"starts beyond the end and comes back", -60.0f, 40.0f, true},
                        Case{"never moves", 0.0f, 0.0f, false}}) {
    SCOPED_TRACE(c.name);
    eng::GameObject& cloud = scene_.CreateObject("Cloud");
    cloud.transform().SetPosition({c.startX, 12.0f, 30.0f});
    auto& controller = cloud.AddComponent<CloudController>();
    controller.SetSpeed(c.speed);
    controller.SetEndPosition({-40.0f, 0.0f, 0.0f});
    // The reference turns empty when the object is destroyed, which ends the loop and guards the
    // reads after the frame.
    eng::Ref<eng::GameObject> alive = &cloud;
    for (int frame = 0; frame < 150 && alive; ++frame) {
      const eng::Vec3 before = alive->transform().position();
      scene_.Frame(0.02f);
      if (alive) {
        EXPECT_EQ(alive->transform().position().y, 12.0f);
        EXPECT_EQ(alive->transform().position().z, 30.0f);
        // No step may be longer than speed times frame time, so a cloud cannot jump to its end.
        EXPECT_LE(std::abs(alive->transform().position().x - before.x), c.speed * 0.02f + 1e-4f);
      }
    }
    EXPECT_EQ(!alive, c.removedWithinFrames);
    // The cases share scene_, so a cloud that survived is removed before the next one.
    if (alive) scene_.DestroyImmediate(*alive);
  }
}

TEST_F(CloudsTest, AManagerWithoutSpawnPointsSaysSoAndSpawnsNothing) {
  eng::LogCapture log;
  CloudManager& manager = AddManager(2, 5, 0.1f, 0.1f);
  // Cleared before the first frame, so both the start-up clouds and the timed ones find no place
  // to spawn.
  manager.pointsRespawn.clear();
  for (int i = 0; i < 10; ++i) scene_.Frame(0.1f);
  EXPECT_EQ(Clouds(manager), 0);
  EXPECT_TRUE(log.Contains("CloudManager on 'Sky': no spawn points"));
}

}  // namespace
