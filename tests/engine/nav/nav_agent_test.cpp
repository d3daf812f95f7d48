// Navigation through a real scene: agents walk around a building to their goal, keep apart,
// stop when told and within their stopping distance, and walk straight when there is no surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/nav/nav_from_colliders.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"

namespace {

using eng::NavMesh;
using eng::NavMeshAgent;
using eng::Vec3;

constexpr float kDt = 0.05f;

float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec3(a.x - b.x, 0.0f, a.z - b.z)); }

struct Town : ::testing::Test {
  eng::Scene scene;
  NavMesh* nav = nullptr;

  void SetUp() override {
    eng::NavGeometry world;
    world.AddGround({0, 0, 0}, {20, 20});
    world.AddBox({0, 2, 0}, {4, 2, 3});  // a building 8 wide and 6 deep between start and goal
    nav = &scene.GetService<NavMesh>();
    ASSERT_TRUE(nav->Build(world));
  }
  NavMeshAgent& Spawn(const char* name, Vec3 at) {
    eng::GameObject& obj = scene.CreateObject(name);
    obj.transform().SetPosition(at);
    NavMeshAgent& a = obj.AddComponent<NavMeshAgent>();
    a.speed = 4.0f;
    a.radius = 0.5f;
    return a;
  }
};

TEST_F(Town, AgentWalksAroundTheBuildingToItsGoal) {
  NavMeshAgent& agent = Spawn("titan", {0.5f, 0, -12});
  const Vec3 goal(-0.5f, 0, 12);
  ASSERT_TRUE(agent.SetDestination(goal));
  std::vector<Vec3> corners;
  ASSERT_TRUE(nav->CalculatePath({0.5f, 0, -12}, goal, corners));
  ASSERT_GE(corners.size(), 3u);  // it has to turn round a corner

  float initialRemaining = 0.0f;
  int frames = 0;
  for (; frames < 400 && Flat(agent.transform().position(), goal) > 0.3f; ++frames) {
    scene.Frame(kDt);
    if (frames == 0) initialRemaining = agent.remainingDistance();
    const Vec3 p = agent.transform().position();
    ASSERT_FALSE(std::abs(p.x) < 4.0f && std::abs(p.z) < 3.0f) << "inside the building at frame " << frames;
    ASSERT_NEAR(p.y, 0.0f, 0.05f);  // on the ground, not a cell above it
  }
  EXPECT_LT(Flat(agent.transform().position(), goal), 0.3f);
  EXPECT_GT(initialRemaining, 24.5f);  // longer than the straight line through the building
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_LT(frames * kDt, 12.0f);  // about 27 units at 4 per second, with turns
  const Vec3 f = agent.transform().forward();
  EXPECT_NEAR(f.y, 0.0f, 1e-4f);  // turned only about the vertical
}

TEST_F(Town, AgentsWalkingHeadOnKeepApart) {
  NavMeshAgent& a = Spawn("a", {-10, 0, -8});
  NavMeshAgent& b = Spawn("b", {10, 0, -8});
  a.SetDestination({10, 0, -8});
  b.SetDestination({-10, 0, -8});
  float closest = 1e9f;
  for (int i = 0; i < 200; ++i) {
    scene.Frame(kDt);
    closest = std::min(closest, Flat(a.transform().position(), b.transform().position()));
  }
  EXPECT_GT(closest, 0.7f);  // two radii of 0.5, less what avoidance lets slip
  EXPECT_LT(Flat(a.transform().position(), {10, 0, -8}), 0.5f);
  EXPECT_LT(Flat(b.transform().position(), {-10, 0, -8}), 0.5f);
}

TEST_F(Town, StoppedAgentStaysPutAndWalksOnWhenReleased) {
  NavMeshAgent& agent = Spawn("titan", {-10, 0, -10});
  agent.SetDestination({10, 0, -10});
  for (int i = 0; i < 20; ++i) scene.Frame(kDt);
  agent.isStopped = true;
  scene.Frame(kDt);
  const Vec3 held = agent.transform().position();
  for (int i = 0; i < 20; ++i) scene.Frame(kDt);
  EXPECT_LT(Flat(agent.transform().position(), held), 1e-3f);
  EXPECT_EQ(agent.velocity(), Vec3(0.0f));
  EXPECT_GT(held.x, -9.0f);

  agent.isStopped = false;
  for (int i = 0; i < 120; ++i) scene.Frame(kDt);
  EXPECT_LT(Flat(agent.transform().position(), {10, 0, -10}), 0.3f);
}

TEST_F(Town, StoppingDistanceStopsShortOfTheGoal) {
  NavMeshAgent& agent = Spawn("titan", {-10, 0, 10});
  agent.stoppingDistance = 3.0f;
  agent.SetDestination({10, 0, 10});
  for (int i = 0; i < 200; ++i) scene.Frame(kDt);
  const float left = Flat(agent.transform().position(), {10, 0, 10});
  EXPECT_LE(left, 3.05f);
  EXPECT_GT(left, 2.0f);
  EXPECT_EQ(agent.velocity(), Vec3(0.0f));
}

TEST_F(Town, AGoalOffTheSurfaceIsWalkedToAsNearAsItGoesAndOneFarAwayIsRefused) {
  NavMeshAgent& agent = Spawn("titan", {10, 0, 10});
  ASSERT_TRUE(agent.SetDestination({10, 6, 28}));  // up on a tower beyond the ground's edge
  EXPECT_FALSE(agent.SetDestination({10, 0, 400}));
  for (int i = 0; i < 100; ++i) scene.Frame(kDt);
  EXPECT_GT(agent.transform().position().z, 18.5f);  // at the edge, less the agent radius
  EXPECT_NEAR(agent.destination().z, agent.transform().position().z, 0.3f);
}

TEST_F(Town, RebuildingAndWarpingKeepAgentsWalking) {
  NavMeshAgent& agent = Spawn("titan", {-10, 0, -10});
  agent.SetDestination({10, 0, 10});
  for (int i = 0; i < 10; ++i) scene.Frame(kDt);
  eng::NavGeometry open;
  open.AddGround({0, 0, 0}, {20, 20});
  ASSERT_TRUE(nav->Build(open));  // the building is gone
  agent.Warp({-10, 0, 10});
  for (int i = 0; i < 120; ++i) scene.Frame(kDt);
  EXPECT_LT(Flat(agent.transform().position(), {10, 0, 10}), 0.3f);
}

TEST(NavMeshFromColliders, StaticSolidCollidersBlockAndTriggersBodiesAndOtherRootsDoNot) {
  eng::Scene scene;
  auto box = [&](const char* name, Vec3 at, Vec3 size, eng::Transform* parent) -> eng::GameObject& {
    eng::GameObject& o = scene.CreateObject(name, parent);
    o.transform().SetPosition(at);
    o.AddComponent<eng::BoxCollider>().SetSize(size);
    return o;
  };
  eng::GameObject& env = scene.CreateObject("environment");
  box("ground", {0, -0.5f, 0}, {40, 1, 40}, &env.transform()).SetTag("Ground");
  box("house", {0, 2, 10}, {8, 4, 6}, &env.transform());
  box("gate", {0, 2, -10}, {8, 4, 6}, &env.transform()).GetComponent<eng::BoxCollider>()->SetTrigger(true);
  box("crate", {0, 2, 0}, {8, 4, 2}, &env.transform()).AddComponent<eng::Rigidbody>().SetKinematic(true);
  box("elsewhere", {10, 2, -10}, {4, 4, 4}, nullptr);

  eng::NavGeometry world;
  EXPECT_EQ(eng::AddStaticColliders(world, scene, &env.transform(), "Ground"), 2);
  NavMesh& nav = scene.GetService<NavMesh>();
  ASSERT_TRUE(nav.Build(world));
  std::vector<Vec3> corners;
  ASSERT_TRUE(nav.CalculatePath({0, 0, -15}, {0, 0, 5}, corners));  // through the gate and the crate
  EXPECT_EQ(corners.size(), 2u);
  EXPECT_NEAR(corners.front().y, 0.0f, 0.05f);  // on top of the ground slab
  ASSERT_TRUE(nav.CalculatePath({0, 0, 5}, {0, 0, 15}, corners));  // round the house
  EXPECT_GE(corners.size(), 3u);
  ASSERT_TRUE(nav.CalculatePath({6, 0, -10}, {14, 0, -10}, corners));  // not under this root
  EXPECT_EQ(corners.size(), 2u);
}

TEST(NavMeshFromColliders, EachActivatedSurroundingRebuildsTheSurfaceAndWalkersAreNotScenery) {
  eng::Scene scene;
  auto box = [&](const char* name, Vec3 at, Vec3 size, eng::Transform* parent) -> eng::GameObject& {
    eng::GameObject& o = scene.CreateObject(name, parent);
    o.transform().SetPosition(at);
    o.AddComponent<eng::BoxCollider>().SetSize(size);
    return o;
  };
  box("ground", {0, -0.5f, 0}, {40, 1, 40}, nullptr).SetTag("Ground");
  eng::GameObject& town = scene.CreateObject("town");
  eng::GameObject& field = scene.CreateObject("field");
  for (eng::GameObject* env : {&town, &field}) env->AddComponent<eng::NavMeshSurface>().floorTag = "Ground";
  box("house", {0, 2, 0}, {8, 4, 6}, &town.transform());
  box("barn", {0, 2, 10}, {8, 4, 6}, &field.transform());
  field.SetActive(false);
  eng::GameObject& walker = box("titan", {0, 1, -10}, {2, 2, 2}, nullptr);
  walker.AddComponent<NavMeshAgent>();

  NavMesh& nav = scene.GetService<NavMesh>();
  auto turns = [&](Vec3 from, Vec3 to) {
    std::vector<Vec3> corners;
    EXPECT_TRUE(nav.CalculatePath(from, to, corners));
    return corners.size() > 2;
  };
  scene.Frame(kDt);
  ASSERT_TRUE(nav.hasSurface());
  EXPECT_TRUE(turns({0, 0, -5}, {0, 0, 5}));    // round the house
  EXPECT_FALSE(turns({0, 0, 5}, {0, 0, 15}));   // the barn is not out yet
  EXPECT_FALSE(turns({0, 0, -15}, {0, 0, -5}));  // through where the titan stands

  town.SetActive(false);
  field.SetActive(true);
  scene.Frame(kDt);
  EXPECT_FALSE(turns({0, 0, -5}, {0, 0, 5}));
  EXPECT_TRUE(turns({0, 0, 5}, {0, 0, 15}));
  EXPECT_EQ(nav.surfacesBuilt(), 2);

  // Back to the town: its surface is the one built before.
  field.SetActive(false);
  town.SetActive(true);
  scene.Frame(kDt);
  EXPECT_TRUE(turns({0, 0, -5}, {0, 0, 5}));
  EXPECT_FALSE(turns({0, 0, 5}, {0, 0, 15}));
  EXPECT_EQ(nav.surfacesBuilt(), 2);

  // The town changed while it was away: built again.
  town.SetActive(false);
  box("shed", {10, 1, 0}, {2, 2, 2}, &town.transform());
  town.SetActive(true);
  scene.Frame(kDt);
  EXPECT_EQ(nav.surfacesBuilt(), 3);

  town.SetActive(false);
  scene.Frame(kDt);
  EXPECT_FALSE(nav.hasSurface());
}

// A level's surroundings build their surface in the background while still switched off;
// switching them on takes that surface, which routes round their buildings. Changed after being
// prepared, they are built afresh.
TEST(NavMeshFromColliders, SurfacePreparedWhileSwitchedOffIsTheOneSwitchedOn) {
  eng::Scene scene;
  NavMesh& nav = scene.GetService<NavMesh>();
  auto town = [&](const char* name) -> eng::GameObject& {
    eng::GameObject& root = scene.CreateObject(name);
    for (auto [part, at, size] : {std::tuple{"ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40)},
                                  std::tuple{"house", Vec3(0, 2, 0), Vec3(8, 4, 6)},
                                  std::tuple{"shed", Vec3(10, 1, -10), Vec3(2, 2, 2)}}) {
      eng::GameObject& o = scene.CreateObject(part, &root.transform());
      o.transform().SetPosition(at);
      o.AddComponent<eng::BoxCollider>().SetSize(size);
      if (std::string(part) == "ground") o.SetTag("Ground");
    }
    root.transform().Find("shed")->gameObject().SetActive(false);  // switched off stays off
    auto& surface = root.AddComponent<eng::NavMeshSurface>();
    surface.floorTag = "Ground";
    surface.wholeScene = false;
    root.SetActive(false);
    surface.Prepare();
    return root;
  };
  eng::GameObject& first = town("first");
  eng::GameObject& second = town("second");
  second.transform().Find("house")->SetPosition({0, 2, 12});  // moved after it was prepared

  first.SetActive(true);
  scene.Frame(kDt);
  std::vector<Vec3> corners;
  ASSERT_TRUE(nav.CalculatePath({0, 0, -5}, {0, 0, 5}, corners));
  EXPECT_GE(corners.size(), 3u);  // round the house
  ASSERT_TRUE(nav.CalculatePath({6, 0, -10}, {14, 0, -10}, corners));
  EXPECT_EQ(corners.size(), 2u);  // straight through where the shed is switched off
  EXPECT_EQ(nav.surfacesBuilt(), 1);
  EXPECT_EQ(nav.surfacesPrepared(), 1);

  first.SetActive(false);
  second.SetActive(true);
  scene.Frame(kDt);
  ASSERT_TRUE(nav.CalculatePath({0, 0, -5}, {0, 0, 5}, corners));
  EXPECT_EQ(corners.size(), 2u);  // the house is no longer there
  EXPECT_EQ(nav.surfacesBuilt(), 2);
  EXPECT_EQ(nav.surfacesPrepared(), 1);
}

// Waiting for the background builds leaves every prepared surface ready: each town switched on
// afterwards takes its own, none is built again.
TEST(NavMeshFromColliders, FinishPreparingLeavesEverySurfaceReady) {
  eng::Scene scene;
  NavMesh& nav = scene.GetService<NavMesh>();
  std::vector<eng::GameObject*> towns;
  for (int i = 0; i < 3; ++i) {
    eng::GameObject& root = scene.CreateObject("town");
    eng::GameObject& ground = scene.CreateObject("ground", &root.transform());
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<eng::BoxCollider>().SetSize({40.0f + 10.0f * static_cast<float>(i), 1, 40});
    ground.SetTag("Ground");
    auto& surface = root.AddComponent<eng::NavMeshSurface>();
    surface.floorTag = "Ground";
    surface.wholeScene = false;
    root.SetActive(false);
    surface.Prepare();
    towns.push_back(&root);
  }
  nav.FinishPreparing();
  for (eng::GameObject* town : towns) {
    town->SetActive(true);
    scene.Frame(kDt);
    EXPECT_TRUE(nav.hasSurface());
    town->SetActive(false);
  }
  EXPECT_EQ(nav.surfacesBuilt(), 3);
  EXPECT_EQ(nav.surfacesPrepared(), 3);
}

TEST(NavMeshWithoutSurface, AgentsWalkStraightOnTheGroundAndABadBuildIsReported) {
  eng::Scene scene;
  eng::LogCapture log;
  EXPECT_FALSE(scene.GetService<NavMesh>().Build(eng::NavGeometry{}));
  EXPECT_TRUE(log.Contains("no geometry"));
  eng::NavGeometry wall;
  wall.AddBox({0, 5, 0}, {1, 5, 1});  // nothing wide enough to stand on
  EXPECT_FALSE(scene.GetService<NavMesh>().Build(wall));
  EXPECT_FALSE(scene.GetService<NavMesh>().hasSurface());

  eng::GameObject& obj = scene.CreateObject("titan");
  obj.transform().SetPosition({0, 1, 0});
  NavMeshAgent& agent = obj.AddComponent<NavMeshAgent>();
  agent.speed = 5.0f;
  agent.stoppingDistance = 1.0f;
  agent.SetDestination({0, 7, 10});
  for (int i = 0; i < 60; ++i) scene.Frame(kDt);
  const Vec3 p = obj.transform().position();
  EXPECT_NEAR(p.y, 1.0f, 1e-5f);  // stays on its ground plane
  EXPECT_NEAR(p.z, 9.0f, 1e-3f);
  EXPECT_NEAR(agent.remainingDistance(), 1.0f, 1e-3f);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_NEAR(glm::dot(obj.transform().forward(), Vec3(0, 0, 1)), 1.0f, 1e-3f);
}

}  // namespace
