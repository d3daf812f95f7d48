// The built-in player's line of sight: it looks past shots in flight and triggers, however many,
// and is stopped by anything solid and by the end of its reach.
#include "app/sight_line.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/battle/projectile.h"
#include "game/battle/titan_controller.h"

namespace {

using eng::Vec3;

class SightLine : public ::testing::Test {
 protected:
  // A titan whose chest block stands across the line along +z at `z`.
  TitanController& Titan(float z) {
    eng::GameObject& root = scene.CreateObject("Titan");
    root.SetTag("Enemy");
    auto& titan = root.AddComponent<TitanController>();
    eng::GameObject& chest = scene.CreateObject("Chest", &root.transform());
    chest.SetTag("Enemy");
    chest.transform().SetPosition({0.0f, 2.0f, z});
    chest.AddComponent<eng::BoxCollider>().SetSize({2.0f, 2.0f, 1.0f});
    return titan;
  }
  void Wall(float z) {
    eng::GameObject& wall = scene.CreateObject("Wall");
    wall.transform().SetPosition({0.0f, 2.0f, z});
    wall.AddComponent<eng::BoxCollider>().SetSize({4.0f, 4.0f, 0.5f});
  }
  void Money(float z, float radius) {
    eng::GameObject& coin = scene.CreateObject("Money");
    coin.transform().SetPosition({0.0f, 2.0f, z});
    auto& trigger = coin.AddComponent<eng::SphereCollider>();
    trigger.SetRadius(radius);
    trigger.SetTrigger(true);
  }
  void Shot(float z) {
    eng::GameObject& shot = scene.CreateObject("Shot");
    shot.transform().SetPosition({0.0f, 2.0f, z});
    shot.AddComponent<eng::SphereCollider>().SetRadius(0.12f);
    shot.AddComponent<eng::Rigidbody>().SetUseGravity(false);
    shot.AddComponent<Projectile>();
  }
  bool Sees(const TitanController& titan, float reach = 50.0f) {
    return app::FirstStopIsTitan(titan, from, Vec3(0.0f, 2.0f, 30.0f), reach);
  }

  eng::Scene scene;
  const Vec3 from{0.0f, 2.0f, 0.0f};
};

TEST_F(SightLine, LooksPastShotsAndTriggersToTheTitan) {
  TitanController& titan = Titan(20.0f);
  EXPECT_TRUE(Sees(titan));
  Money(0.0f, 1.5f);  // the muzzle itself inside the money's trigger
  Money(6.0f, 1.0f);
  for (float z : {2.0f, 3.0f, 4.0f, 9.0f, 12.0f}) Shot(z);
  EXPECT_TRUE(Sees(titan));
}

TEST_F(SightLine, StoppedBySolidsAnotherTitanAndItsReach) {
  TitanController& titan = Titan(20.0f);
  Shot(4.0f);
  EXPECT_FALSE(Sees(titan, 15.0f));  // reach ends short of the titan
  EXPECT_TRUE(Sees(titan, 20.0f));

  TitanController& nearer = Titan(14.0f);
  EXPECT_FALSE(Sees(titan));
  EXPECT_TRUE(Sees(nearer));

  Wall(8.0f);
  EXPECT_FALSE(Sees(nearer));
}

}  // namespace
