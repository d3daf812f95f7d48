// Cost of one frame of the heaviest stock battle on the real game scene (null renderer): every
// titan of the largest level walking and animated, 200 projectiles in flight and 300 knocked-loose
// pieces; and the same bodies stepped on bare Bullet in the same run, for comparison. Then the same
// battle with 1 to 80 live titans and nothing else, and what one more titan costs near 10 and near
// 80 of them.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/storage/settings.h"
#include "game/battle/battle_manager.h"
#include "game/battle/move_in_level.h"
#include "game/battle/projectile.h"
#include "game/battle/titan_controller.h"
#include "game/battle/weapon.h"
#include "game/content/content.h"
#include "game/scene/game_assets.h"
#include "game/scene/game_scene.h"
#include "game/scene/titan_body.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
constexpr int kProjectiles = 200;
constexpr int kLoosePieces = 300;
constexpr int kRelaunchEvery = 90;  // frames

const eng::Vec3 kLaunchVelocity{0.0f, 8.0f, -20.0f};
// Two rows of 100 shots, 0.2 apart: shot 0 starts at x -60, y 3 and shot 199 at x -40.2, y 4.
eng::Vec3 LaunchPoint(int i) { return {-60.0f + 0.2f * static_cast<float>(i % 100), 3.0f + static_cast<float>(i / 100), -20.0f}; }
// Stacks the pieces in three layers of 20 by 5. Piece 299 is in column 19, layer 2 and row 4,
// which gives (41.4, 1.25, 12.4).
eng::Vec3 PiecePoint(int i) {
  return {30.0f + 0.6f * static_cast<float>(i % 20), 0.25f + 0.5f * static_cast<float>(i / 100), 10.0f + 0.6f * static_cast<float>((i / 20) % 5)};
}

// The largest stock level: its titan count and kinds.
struct Heaviest {
  int titans = 0;
  std::vector<std::string> kinds;
  float speed = 1.0f;
};

// Scans the levels for the largest titan count; on a tie the earlier level stays. The kinds are
// the level's listed titans followed by its mini boss, and the speed is that of the first listed
// titan, so the chosen level must list at least one. Without a level that has titans the result
// keeps its defaults.
Heaviest FindHeaviest(const Tolvik::Level::Content& content) {
  Heaviest h;
  for (const LevelData& level : content.settingsLevel.levelDatas)
    if (level.CountWaveTitan > h.titans) {
      h.titans = level.CountWaveTitan;
      // An earlier, smaller level may already have filled the list.
      h.kinds.clear();
      for (const auto& kind : level.ListTitanOnTheLevel) h.kinds.push_back(kind.PrefabTitanController.name);
      h.kinds.push_back(level.MiniBossTitanSettings.PrefabTitanController.name);
      h.speed = level.ListTitanOnTheLevel.front().Speed;
    }
  return h;
}

class GameBattle {
 public:
  // `titans` live titans (all of the heaviest level's when negative); with `debris`, the shots and
  // the loose pieces as well.
  explicit GameBattle(int titans = -1, bool debris = true) {
    const auto save = std::filesystem::temp_directory_path() / "ink-bench-battle";
    std::filesystem::create_directories(save);
    eng::SetLogEcho(false);
    eng::SetSaveFolder(save);
    eng::Settings::Open(save / "settings.db");
    eng::Random::InitState(1);
    eng::Time::Reset();
    Tolvik::Level::ResetGameStatics();
    content_ = Tolvik::Level::LoadContent(std::filesystem::path(INK_SOURCE_DIR) / "assets").content;
    parts_ = Tolvik::Level::BuildGameScene(scene, content_);
    for (int i = 0; i < 30; ++i) scene.Frame(kDt);
    BattleManager& battle = *BattleManager::instance;
    battle.BeginShoting();
    BattleManager::SetIsBattle(true);
    battle.moveInLevel->BeginMove();
    battle.weapon->SetEnabled(false);  // the shots in flight are the ones launched here
    battle.SetSpawnTimer(-1.0e9f);     // the titans below are the whole wave

    heaviest = FindHeaviest(content_);
    const int count = titans < 0 ? heaviest.titans : titans;
    const float clearance = Tolvik::Level::WidestWalkingRadius(content_);
    for (int i = 0, slot = 0; i < count; ++i, ++slot) {
      const std::string& kind = heaviest.kinds[static_cast<size_t>(i) % heaviest.kinds.size()];
      // The heaviest level's row, and further rows behind it for larger crowds; like the game's
      // spawn rows, every place stands clear of the buildings of every surrounding.
      eng::Vec3 at;
      for (;; ++slot) {
        const int row = slot / heaviest.titans, column = slot % heaviest.titans;
        at = eng::Vec3(-14.0f + 4.0f * static_cast<float>(column), 0.0f,
                       45.0f + 3.0f * static_cast<float>(column % 3) + 9.0f * static_cast<float>(row));
        if (std::none_of(content_.environments.begin(), content_.environments.end(),
                         [&](const auto& e) { return Tolvik::Level::BuildingAt(e.second, at, clearance); }))
          break;
      }
      eng::GameObject& object =
          scene.Instantiate(*parts_.assets->templates.at("titans/" + kind), at, eng::AngleAxis(180.0f, eng::kUp));
      auto& titan = *object.GetComponent<TitanController>();
      titan.Health = 1.0e9f;
      titan.Speed = heaviest.speed * 0.25f;  // slow, so they are still walking after many frames
      titan.Target = &battle.weapon->gameObject();
    }
    debris_ = debris;
    eng::Transform& container = battle.weapon->containerSphere->transform();
    for (int i = 0; debris && i < kLoosePieces; ++i) {
      eng::GameObject& piece = scene.CreateObject("Piece", &container);
      piece.transform().SetPosition(PiecePoint(i));
      piece.transform().SetLocalScale(eng::Vec3(0.45f));
      piece.AddComponent<eng::BoxCollider>();
      piece.AddComponent<eng::Rigidbody>().SetMass(2.0f);
    }
    shots_.resize(kProjectiles);
    // The other surroundings' walking surfaces are built in the background from the start: done
    // before the frames are timed, so they do not share the timed core.
    scene.GetService<eng::NavMesh>().FinishPreparing();
    for (int i = 0; i < 60; ++i) Frame();
  }
  ~GameBattle() {
    eng::Settings::Close();
    Tolvik::Level::ResetGameStatics();
  }

  void Frame() {
    // Shots that landed are fired again, as the gun would.
    if (debris_ && frame_ % kRelaunchEvery == 0)
      for (int i = 0; i < kProjectiles; ++i) {
        eng::Ref<eng::Rigidbody>& shot = shots_[static_cast<size_t>(i)];
        if (!shot)
          shot = scene.Instantiate(*parts_.assets->templates.at("projectiles/bullet"), LaunchPoint(i), eng::IdentityQuat())
                     .GetComponent<Projectile>()
                     ->Body();
        shot->transform().SetPositionAndRotation(LaunchPoint(i), eng::IdentityQuat());
        shot->SetVelocity(kLaunchVelocity);
      }
    scene.Frame(kDt);
    ++frame_;
  }

  // Members are destroyed in reverse order after the destructor body has run, so the shot
  // references and the content go before the scene does.
  eng::Scene scene;
  Heaviest heaviest;

 private:
  Tolvik::Level::Content content_;
  Tolvik::Level::SceneParts parts_;
  std::vector<eng::Ref<eng::Rigidbody>> shots_;
  bool debris_ = true;
  long frame_ = 0;
};

void BM_HeaviestBattleFrame(benchmark::State& state) {
  // Built outside the loop, so loading and warm-up stay out of the measured time.
  GameBattle battle;
  for (auto _ : state) battle.Frame();
  state.counters["titans"] = battle.heaviest.titans;
}
BENCHMARK(BM_HeaviestBattleFrame)->Unit(benchmark::kMicrosecond);

// A battle of N live titans, walking, animated and with their ragdolls ready, and nothing else.
// Each count's mean frame is kept for BM_BattleTitanCost.
std::map<int, double>& FrameMicroseconds() {
  static std::map<int, double> byTitans;
  return byTitans;
}

void BM_BattleWithTitans(benchmark::State& state) {
  const int titans = static_cast<int>(state.range(0));
  GameBattle battle(titans, false);
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    battle.Frame();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  FrameMicroseconds()[titans] = seconds * 1e6 / static_cast<double>(state.iterations());
  state.counters["titans"] = static_cast<double>(battle.scene.FindObjectsOfType<TitanController>().size());
}
// Ten seconds of battle each, so every count is measured in the same part of the walk.
BENCHMARK(BM_BattleWithTitans)
    ->Arg(1)->Arg(5)->Arg(10)->Arg(15)->Arg(20)->Arg(40)->Arg(60)->Arg(70)->Arg(80)
    ->Iterations(600)->Unit(benchmark::kMicrosecond);

// What one more titan adds to a frame, from the counts above in this run: near 10 titans
// (t15 - t5) / 10, near 80 (t80 - t70) / 10, and the second over the first. Flat when near 1.
void BM_BattleTitanCost(benchmark::State& state) {
  const std::map<int, double>& t = FrameMicroseconds();
  for (auto _ : state) benchmark::DoNotOptimize(t.size());
  for (const int n : {5, 15, 70, 80})
    if (!t.contains(n)) {
      state.SkipWithError("needs BM_BattleWithTitans at 5, 15, 70 and 80 titans in the same run");
      return;
    }
  const double near10 = (t.at(15) - t.at(5)) / 10.0, near80 = (t.at(80) - t.at(70)) / 10.0;
  state.counters["us_per_titan_near_10"] = near10;
  state.counters["us_per_titan_near_80"] = near80;
  state.counters["near_80_over_near_10"] = near10 > 0.0 ? near80 / near10 : 0.0;
}
BENCHMARK(BM_BattleTitanCost)->Iterations(1);

// The same bodies on bare Bullet, stepped on the same fixed clock: titans as capsules moved each
// frame, the projectiles, the loose pieces, the ground and the buildings of the environment.
void BM_HeaviestBattleBareBullet(benchmark::State& state) {
  // The world keeps pointers to these four helpers, so they are declared before it and outlive it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  auto bt = [](const eng::Vec3& v) { return btVector3(v.x, v.y, v.z); };
  const auto content = Tolvik::Level::LoadContent(std::filesystem::path(INK_SOURCE_DIR) / "assets").content;
  const Heaviest heaviest = FindHeaviest(content);

  // Bullet does not own shapes or objects. These vectors do, and growing them moves only the
  // unique_ptrs, so the raw addresses held by Bullet stay valid.
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  auto addStatic = [&](const eng::Vec3& centre, const eng::Vec3& half) {
    shapes.push_back(std::make_unique<btBoxShape>(bt(half)));
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shapes.back().get());
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(centre)));
    // The mask is every group except static, so the ground and buildings are not paired with each
    // other.
    world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    statics.push_back(std::move(object));
  };
  const auto& city = content.environments.begin()->second;
  // Half a unit thick each way around y -0.5, which puts the top of the ground at y 0.
  addStatic({0.0f, -0.5f, 0.0f}, {city.groundSize.x * 0.5f, 0.5f, city.groundSize.y * 0.5f});
  // A building's position is taken as the centre of its base, so the box is raised by half its
  // height.
  for (const auto& block : city.buildings) addStatic(block.position + eng::Vec3(0.0f, block.size.y * 0.5f, 0.0f), block.size * 0.5f);

  std::vector<std::unique_ptr<btRigidBody>> bodies;
  auto addBody = [&](std::unique_ptr<btCollisionShape> shape, float mass, const eng::Vec3& at, bool kinematic) {
    btVector3 inertia(0, 0, 0);
    // With zero mass the inertia stays zero, which Bullet treats as immovable; the kinematic flag
    // below lets such a body be moved by hand.
    if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    // The construction info already holds the raw pointer, and moving the unique_ptr does not
    // change that address.
    shapes.push_back(std::move(shape));
    auto body = std::make_unique<btRigidBody>(info);
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(at)));
    if (kinematic) {
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body->setActivationState(DISABLE_DEACTIVATION);
    }
    world.addRigidBody(body.get());
    bodies.push_back(std::move(body));
    return bodies.back().get();
  };
  std::vector<btRigidBody*> titans;
  // A capsule's height in Bullet leaves out its round ends, so each is 4.8 + 2 * 1.1 = 7 tall, and
  // a centre at y 3.5 stands it on the ground.
  for (int i = 0; i < heaviest.titans; ++i)
    titans.push_back(addBody(std::make_unique<btCapsuleShape>(1.1f, 4.8f), 0.0f,
                             {-14.0f + 4.0f * static_cast<float>(i), 3.5f, 45.0f}, true));
  // Bullet takes half extents: 0.225 makes a box 0.45 wide, the same number as the piece scale in
  // GameBattle, with the same mass of 2.
  for (int i = 0; i < kLoosePieces; ++i) addBody(std::make_unique<btBoxShape>(btVector3(0.225f, 0.225f, 0.225f)), 2.0f, PiecePoint(i), false);
  std::vector<btRigidBody*> shots;
  for (int i = 0; i < kProjectiles; ++i) {
    shots.push_back(addBody(std::make_unique<btSphereShape>(0.12f), 0.05f, LaunchPoint(i), false));
    // Fast shots sweep their path, as our physics does for small bodies.
    shots.back()->setCcdMotionThreshold(0.06f);
    // Both values follow the 0.12 radius: half of it is the threshold and 0.4 of it the swept
    // sphere. At about 21.5 units a second a shot moves 0.43 per step, well past the threshold.
    shots.back()->setCcdSweptSphereRadius(0.048f);
  }

  long frame = 0;
  double clock = 0.0, stepped = 0.0;
  // Sized once here, after the last body has been added.
  std::vector<btTransform> written(bodies.size());
  for (auto _ : state) {
    if (frame % kRelaunchEvery == 0)
      for (int i = 0; i < kProjectiles; ++i) {
        shots[static_cast<size_t>(i)]->setCenterOfMassTransform(btTransform(btQuaternion::getIdentity(), bt(LaunchPoint(i))));
        shots[static_cast<size_t>(i)]->setLinearVelocity(bt(kLaunchVelocity));
        // A shot that has come to rest may be asleep, and setting its velocity does not wake it.
        shots[static_cast<size_t>(i)]->activate(true);
      }
    clock += kDt;
    // Runs the fixed steps that are due. Frame 1 reaches 0.0167 and takes none, then frames 2 to 6
    // take one each: five steps in six frames. The small tolerance keeps rounding from delaying a
    // step that falls exactly on a frame.
    for (; stepped + kStep <= clock + 1e-9; stepped += kStep) {
      for (size_t t = 0; t < titans.size(); ++t) {
        btTransform moved = titans[t]->getWorldTransform();
        // 0.01 per step at 50 steps a second walks the titans at 0.5 units a second.
        moved.setOrigin(moved.getOrigin() + btVector3(0.0f, 0.0f, -0.01f));
        titans[t]->setWorldTransform(moved);
      }
      // Zero substeps makes Bullet advance by exactly this time step, without its own accumulator
      // or interpolation.
      world.stepSimulation(kStep, 0, kStep);
      // Reads every pose back after each step, so the measured time includes fetching the results.
      for (size_t b = 0; b < bodies.size(); ++b) written[b] = bodies[b]->getWorldTransform();
    }
    ++frame;
  }
  benchmark::DoNotOptimize(written);
  // The bodies and statics are declared after the world and so are freed before it; they are taken
  // out first so that it is not left with dangling pointers.
  for (auto& b : bodies) world.removeRigidBody(b.get());
  for (auto& s : statics) world.removeCollisionObject(s.get());
}
BENCHMARK(BM_HeaviestBattleBareBullet)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
