// Cost of a physics step in a heavy battle: 360 kinematic titan pieces carried by 12 walking
// titans, 200 projectiles in flight, the ground and one all-hits aim ray per step. Once through
// our physics layer on a real scene, once on bare Bullet with the same bodies, so the two figures
// show what the layer costs. Plus a pile of 200 boxes settling on the ground.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

constexpr int kTitans = 12;
constexpr int kPiecesPerTitan = 30;
constexpr int kProjectiles = 200;
constexpr float kStep = 0.02f;
constexpr int kRelaunchEvery = 200;  // steps; projectiles fly 40 units, then start over

// Twelve titans stand in a row 6 apart, from x = -33 for t = 0 to x = 33 for t = 11.
eng::Vec3 TitanStart(int t) { return {-33.0f + 6.0f * static_cast<float>(t), 0.0f, 30.0f}; }
// A wall three pieces wide and ten high: the integer division p / 3 picks the row. Piece 0 sits at
// (-0.6, 0.5) and piece 29 at (0.6, 5.9). Boxes of 0.5 on a 0.6 grid leave gaps of 0.1.
eng::Vec3 PieceOffset(int p) {
  return {0.6f * static_cast<float>(p % 3) - 0.6f, 0.6f * static_cast<float>(p / 3) + 0.5f, 0.0f};
}
// Shots are 0.3 apart in x, and their height climbs in runs of 20 from 1.0 to 5.75 before it
// starts again.
eng::Vec3 ProjectileStart(int i) {
  return {-30.0f + 0.3f * static_cast<float>(i), 1.0f + 0.25f * static_cast<float>(i % 20), 0.0f};
}
const eng::Vec3 kProjectileVelocity{0.0f, 0.0f, 10.0f};
// Titans walk towards the gun and sway.
eng::Vec3 TitanPosition(int t, int step) {
  // Time wraps with the relaunch, so a titan walks from z = 30 to about 28 over 200 steps and then
  // jumps back. Without the wrap, a long run would carry the titans out of the scene and change
  // the load.
  const float s = static_cast<float>(step % kRelaunchEvery) * kStep;
  return TitanStart(t) + eng::Vec3(0.3f * std::sin(s * 3.0f + static_cast<float>(t)), 0.0f, -0.5f * s);
}
// The angle swings between -10 and 10. It uses the unwrapped step, so the turning does not restart
// at a relaunch as the walk does.
eng::Quat TitanRotation(int t, int step) {
  return eng::Euler(0.0f, 10.0f * std::sin(static_cast<float>(step) * kStep * 2.0f + static_cast<float>(t)), 0.0f);
}

void BM_BattleStepOurLayer(benchmark::State& state) {
  eng::Scene scene;
  auto& world = scene.GetService<eng::PhysicsWorld>();
  eng::GameObject& ground = scene.CreateObject("Ground");
  // A box 1 high centred at -0.5 puts the top of the ground at y = 0.
  ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
  ground.AddComponent<eng::BoxCollider>().SetSize({200.0f, 1.0f, 200.0f});
  std::vector<eng::Transform*> titans;
  for (int t = 0; t < kTitans; ++t) {
    eng::GameObject& titan = scene.CreateObject("Titan");
    titan.transform().SetPosition(TitanStart(t));
    titans.push_back(&titan.transform());
    for (int p = 0; p < kPiecesPerTitan; ++p) {
      eng::GameObject& piece = scene.CreateObject("Piece", &titan.transform());
      piece.transform().SetLocalPosition(PieceOffset(p));
      piece.AddComponent<eng::BoxCollider>().SetSize(eng::Vec3(0.5f));
      // The kinematic pieces hang under the titan's transform, so moving 12 parents per step is
      // enough to move all 360 bodies.
      piece.AddComponent<eng::Rigidbody>().SetKinematic(true);
    }
  }
  std::vector<eng::Rigidbody*> projectiles;
  for (int i = 0; i < kProjectiles; ++i) {
    eng::GameObject& shot = scene.CreateObject("Projectile");
    shot.transform().SetPosition(ProjectileStart(i));
    shot.AddComponent<eng::SphereCollider>().SetRadius(0.1f);
    auto& rb = shot.AddComponent<eng::Rigidbody>();
    // Without gravity, shots that hit nothing keep their height and speed, so the load stays alike
    // from one relaunch to the next.
    rb.SetUseGravity(false);
    projectiles.push_back(&rb);
  }
  int step = 0;
  size_t hits = 0;
  for (auto _ : state) {
    // This also holds at step 0, which is where the projectiles get their first velocity; the
    // setup gives them none.
    if (step % kRelaunchEvery == 0)
      for (int i = 0; i < kProjectiles; ++i) {
        projectiles[i]->transform().SetPositionAndRotation(ProjectileStart(i), eng::IdentityQuat());
        projectiles[i]->SetVelocity(kProjectileVelocity);
      }
    // Poses are set before the step so that the step works with this step's titans, and the ray
    // below is cast against the result.
    for (int t = 0; t < kTitans; ++t) titans[t]->SetPositionAndRotation(TitanPosition(t, step), TitanRotation(t, step));
    world.Step();
    hits += eng::Physics::RaycastAll(scene, {0.0f, 2.0f, -5.0f}, {0.0f, 0.0f, 1.0f}).size();
    ++step;
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_BattleStepOurLayer)->Unit(benchmark::kMicrosecond);

// The same battle written straight against Bullet, as a game without our layer would.
void BM_BattleStepBareBullet(benchmark::State& state) {
  // The world keeps plain pointers to these four objects. They are declared before it, so they are
  // destroyed after it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  // Bounding boxes are refreshed for active bodies only, which spares the resting ground but makes
  // the activation state of the pieces below matter.
  world.setForceUpdateAllAabbs(false);
  auto bt = [](const eng::Vec3& v) { return btVector3(v.x, v.y, v.z); };
  auto btq = [](const eng::Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); };

  // Bullet takes half extents, so this is the same 200 x 1 x 200 ground as in the scene version.
  btBoxShape groundShape(btVector3(100.0f, 0.5f, 100.0f));
  // A mass of 0 makes the body static.
  btRigidBody ground(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, &groundShape));
  ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
  world.addRigidBody(&ground);

  // Bodies refer to their shapes by plain pointer, so this vector is declared first and outlives
  // both body vectors.
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> pieces;
  for (int i = 0; i < kTitans * kPiecesPerTitan; ++i) {
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.25f, 0.25f, 0.25f)));
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shapes.back().get());
    auto body = std::make_unique<btRigidBody>(info);
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Adding a body of mass 0 would otherwise put it to sleep, and its bounding box would no
    // longer follow the titan. This state is sticky, so it survives addRigidBody.
    body->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(body.get());
    pieces.push_back(std::move(body));
  }
  std::vector<std::unique_ptr<btRigidBody>> projectiles;
  std::vector<btTransform> rendered(kProjectiles);
  for (int i = 0; i < kProjectiles; ++i) {
    shapes.push_back(std::make_unique<btSphereShape>(0.1f));
    btVector3 inertia;
    shapes.back()->calculateLocalInertia(1.0f, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shapes.back().get(), inertia);
    auto body = std::make_unique<btRigidBody>(info);
    world.addRigidBody(body.get());
    // addRigidBody gives a dynamic body the world's gravity, so clearing it has to come after the
    // add.
    body->setGravity(btVector3(0, 0, 0));
    // A shot moves 10 * 0.02 = 0.2 per step, above the 0.05 threshold, so its motion is swept
    // rather than tested at the end point only. The swept sphere of 0.04 stays inside the 0.1
    // radius.
    body->setCcdMotionThreshold(0.05f);
    body->setCcdSweptSphereRadius(0.04f);
    projectiles.push_back(std::move(body));
  }
  int step = 0;
  size_t hits = 0;
  for (auto _ : state) {
    if (step % kRelaunchEvery == 0)
      for (int i = 0; i < kProjectiles; ++i) {
        projectiles[i]->setCenterOfMassTransform(btTransform(btQuaternion::getIdentity(), bt(ProjectileStart(i))));
        projectiles[i]->setLinearVelocity(bt(kProjectileVelocity));
        // A collision may have set the projectile spinning, so a relaunch clears the spin as well
        // as the rotation.
        projectiles[i]->setAngularVelocity(btVector3(0, 0, 0));
        // A projectile that came to rest may be asleep, and setting a velocity does not wake it.
        projectiles[i]->activate(true);
      }
    for (int t = 0; t < kTitans; ++t) {
      const btTransform titan(btq(TitanRotation(t, step)), bt(TitanPosition(t, step)));
      for (int p = 0; p < kPiecesPerTitan; ++p) {
        btRigidBody& piece = *pieces[t * kPiecesPerTitan + p];
        // The parent and child transforms are combined by hand here: titan pose times local
        // offset.
        piece.setWorldTransform(titan * btTransform(btQuaternion::getIdentity(), bt(PieceOffset(p))));
      }
    }
    // With zero substeps Bullet advances exactly once by kStep, with no accumulated time and no
    // interpolation, so one iteration is one step.
    world.stepSimulation(kStep, 0, kStep);
    for (int i = 0; i < kProjectiles; ++i) rendered[i] = projectiles[i]->getWorldTransform();
    // As long as our layer makes an endless ray: to just past the far corner of the ground.
    btCollisionWorld::AllHitsRayResultCallback ray(btVector3(0, 2, -5), btVector3(0, 2, 141));
    world.rayTest(btVector3(0, 2, -5), btVector3(0, 2, 141), ray);
    hits += static_cast<size_t>(ray.m_collisionObjects.size());
    ++step;
  }
  benchmark::DoNotOptimize(hits);
  benchmark::DoNotOptimize(rendered);
  // The bodies are destroyed before the world, which is declared earlier, so they must leave it
  // first or its destructor would reach freed bodies.
  for (auto& b : projectiles) world.removeRigidBody(b.get());
  for (auto& b : pieces) world.removeRigidBody(b.get());
  world.removeRigidBody(&ground);
}
BENCHMARK(BM_BattleStepBareBullet)->Unit(benchmark::kMicrosecond);

// A pile of 200 boxes dropped on the ground: one frame of the scene per iteration.
void BM_PileOfBoxes(benchmark::State& state) {
  eng::Scene scene;
  eng::GameObject& ground = scene.CreateObject("Ground");
  ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
  ground.AddComponent<eng::BoxCollider>().SetSize({50.0f, 1.0f, 50.0f});
  for (int i = 0; i < 200; ++i) {
    eng::GameObject& box = scene.CreateObject("Box");
    // Eight layers of 5 x 5: box 0 is at (0, 0.5, 0) and box 199 at (4.4, 7.85, 4.4).
    box.transform().SetPosition({static_cast<float>(i % 5) * 1.1f, 0.5f + static_cast<float>(i / 25) * 1.05f,
                                 static_cast<float>((i / 5) % 5) * 1.1f});
    box.AddComponent<eng::BoxCollider>();
    box.AddComponent<eng::Rigidbody>();
  }
  // The scene carries on from one iteration to the next, so the average mixes early frames of
  // falling boxes with later ones where the pile has settled.
  for (auto _ : state) scene.Frame(kStep);
}
BENCHMARK(BM_PileOfBoxes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
