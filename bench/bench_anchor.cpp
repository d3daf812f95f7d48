// Our engine against bare Bullet on one heavy battle scene: the ground, titans of 12 kinematic
// pieces moved every frame, 200 swept shots in flight and one all-hits ray a frame, in frames of
// 1/60 s with physics at 50 Hz. The scene is built twice in this program, once through scene
// objects, colliders and bodies and once straight on Bullet with the same shapes and motion (the
// shots swept by Bullet's own continuous collision there, by the engine's exact ray sweep here);
// the two run alternately in rounds and the medians are printed with their ratio. Every frame's
// ray must see the same hits on both sides.
//
//   ink_bench_anchor [titans...]      (default: 10 30 100 300 1000)
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPiecesPerTitan = 12;
constexpr int kShots = 200;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
constexpr float kShotRadius = 0.1f;
constexpr int kRelaunchEvery = 150;  // frames; shots fly 75 units, then start over
constexpr int kColumns = 10;
const eng::Vec3 kShotVelocity{0.0f, 0.0f, 30.0f};
const eng::Vec3 kRayOrigin{3.0f, 1.7f, -5.0f};
const eng::Vec3 kRayDirection{0.0f, 0.0f, 1.0f};

eng::Vec3 TitanStart(int t) {
  return {-27.0f + 6.0f * static_cast<float>(t % kColumns), 0.0f, 30.0f + 6.0f * static_cast<float>(t / kColumns)};
}
eng::Vec3 PieceOffset(int p) {
  return {0.6f * static_cast<float>(p % 3) - 0.6f, 0.6f * static_cast<float>(p / 3) + 0.5f, 0.0f};
}
// Shots fly in lanes clear of the ray's: where one glances off a titan depends on how it is
// swept, and the ray must see the same on both sides.
eng::Vec3 ShotStart(int i) {
  float x = -30.0f + 0.3f * static_cast<float>(i);
  if (std::abs(x - kRayOrigin.x) < 1.5f) x += 3.0f;
  return {x, 0.65f + 0.25f * static_cast<float>(i % 12), 0.0f};
}
// Titans walk towards the gun and sway.
eng::Vec3 TitanPosition(int t, int frame) {
  const float s = static_cast<float>(frame % kRelaunchEvery) * kFrame;
  return TitanStart(t) + eng::Vec3(0.1f * std::sin(s * 3.0f + static_cast<float>(t)), 0.0f, -0.5f * s);
}
eng::Quat TitanRotation(int t, int frame) {
  return eng::Euler(0.0f, 5.0f * std::sin(static_cast<float>(frame) * kFrame * 2.0f + static_cast<float>(t)), 0.0f);
}

// The distances along the ray of every hit of one frame, nearest first.
using Hits = std::vector<float>;

class EngineScene {
 public:
  explicit EngineScene(int titans) {
    eng::GameObject& ground = scene_.CreateObject("Ground");
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<eng::BoxCollider>().SetSize({400.0f, 1.0f, 400.0f});
    for (int t = 0; t < titans; ++t) {
      eng::GameObject& titan = scene_.CreateObject("Titan");
      titan.transform().SetPosition(TitanStart(t));
      titans_.push_back(&titan.transform());
      for (int p = 0; p < kPiecesPerTitan; ++p) {
        eng::GameObject& piece = scene_.CreateObject("Piece", &titan.transform());
        piece.transform().SetLocalPosition(PieceOffset(p));
        piece.AddComponent<eng::BoxCollider>().SetSize(eng::Vec3(0.5f));
        piece.AddComponent<eng::Rigidbody>().SetKinematic(true);
      }
    }
    for (int i = 0; i < kShots; ++i) {
      eng::GameObject& shot = scene_.CreateObject("Shot");
      shot.transform().SetPosition(ShotStart(i));
      shot.AddComponent<eng::SphereCollider>().SetRadius(kShotRadius);
      auto& rb = shot.AddComponent<eng::Rigidbody>();
      rb.SetUseGravity(false);
      rb.SetContinuous(true);
      shots_.push_back(&rb);
    }
  }

  void Frame(int frame, Hits& hits) {
    if (frame % kRelaunchEvery == 0)
      for (int i = 0; i < kShots; ++i) {
        shots_[i]->transform().SetPositionAndRotation(ShotStart(i), eng::IdentityQuat());
        shots_[i]->SetVelocity(kShotVelocity);
        shots_[i]->SetAngularVelocity(eng::Vec3(0.0f));
      }
    for (size_t t = 0; t < titans_.size(); ++t)
      titans_[t]->SetPositionAndRotation(TitanPosition(static_cast<int>(t), frame),
                                         TitanRotation(static_cast<int>(t), frame));
    scene_.Frame(kFrame);
    hits.clear();
    for (const eng::RaycastHit& h : eng::Physics::RaycastAll(scene_, kRayOrigin, kRayDirection))
      hits.push_back(h.distance);
  }

 private:
  eng::Scene scene_;
  std::vector<eng::Transform*> titans_;
  std::vector<eng::Rigidbody*> shots_;
};

// The same battle written straight against Bullet, as a game without our layer would.
class BareScene {
 public:
  explicit BareScene(int titans) : titans_(titans) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);  // as the engine's world: resting things keep their bounds
    // The engine's step settings, so both sides do the same work.
    broadphase_.m_deferedcollide = true;
    world_.getSolverInfo().m_numIterations = 5;
    world_.getSolverInfo().m_splitImpulse = false;
    groundShape_ = std::make_unique<btBoxShape>(btVector3(200.0f, 0.5f, 200.0f));
    ground_ = std::make_unique<btCollisionObject>();
    ground_->setCollisionShape(groundShape_.get());
    ground_->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world_.addCollisionObject(ground_.get());
    pieceShape_ = std::make_unique<btBoxShape>(btVector3(0.25f, 0.25f, 0.25f));
    for (int i = 0; i < titans * kPiecesPerTitan; ++i) {
      btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, pieceShape_.get());
      auto body = std::make_unique<btRigidBody>(info);
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body->setActivationState(DISABLE_DEACTIVATION);
      body->setWorldTransform(Pose(i / kPiecesPerTitan, i % kPiecesPerTitan, 0));
      world_.addRigidBody(body.get());
      pieces_.push_back(std::move(body));
    }
    shotShape_ = std::make_unique<btSphereShape>(kShotRadius);
    btVector3 inertia;
    shotShape_->calculateLocalInertia(1.0f, inertia);
    for (int i = 0; i < kShots; ++i) {
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shotShape_.get(), inertia);
      info.m_angularDamping = 1.0f - std::pow(1.0f - 0.05f, 1.0f / kStep);
      auto body = std::make_unique<btRigidBody>(info);
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(ShotStart(i))));
      world_.addRigidBody(body.get());
      body->setGravity(btVector3(0, 0, 0));
      body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
      body->setCcdMotionThreshold(kShotRadius * 0.5f);
      body->setCcdSweptSphereRadius(kShotRadius * 0.4f);
      shots_.push_back(std::move(body));
    }
  }
  ~BareScene() {
    for (auto& b : shots_) world_.removeRigidBody(b.get());
    for (auto& b : pieces_) world_.removeRigidBody(b.get());
    world_.removeCollisionObject(ground_.get());
  }

  void Frame(int frame, Hits& hits) {
    if (frame % kRelaunchEvery == 0)
      for (int i = 0; i < kShots; ++i) {
        btRigidBody& shot = *shots_[static_cast<size_t>(i)];
        const btTransform start(btQuaternion::getIdentity(), Bt(ShotStart(i)));
        shot.setCenterOfMassTransform(start);
        shot.setInterpolationWorldTransform(start);
        shot.setLinearVelocity(Bt(kShotVelocity));
        shot.setAngularVelocity(btVector3(0, 0, 0));
        shot.activate(true);
      }
    for (int t = 0; t < titans_; ++t)
      for (int p = 0; p < kPiecesPerTitan; ++p)
        pieces_[static_cast<size_t>(t * kPiecesPerTitan + p)]->setWorldTransform(Pose(t, p, frame));
    // Fixed 50 Hz steps caught up with 60 Hz frames, counted as the engine counts them.
    accumulator_ += kFrame;
    bool stepped = false;
    while (accumulator_ >= kStep - 1e-9) {
      world_.stepSimulation(kStep, 0, kStep);
      accumulator_ -= kStep;
      stepped = true;
    }
    if (!stepped) world_.updateAabbs();  // the ray must see the pieces where they now are
    const btVector3 from = Bt(kRayOrigin), to = Bt(kRayOrigin + kRayDirection * kRayLength);
    btCollisionWorld::AllHitsRayResultCallback ray(from, to);
    ray.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // precise at corners
    world_.rayTest(from, to, ray);
    hits.clear();
    for (int i = 0; i < ray.m_hitFractions.size(); ++i) hits.push_back(ray.m_hitFractions[i] * kRayLength);
    std::sort(hits.begin(), hits.end());
  }

 private:
  static constexpr float kRayLength = 2000.0f;  // past the farthest titan of the largest battle
  static btVector3 Bt(const eng::Vec3& v) { return btVector3(v.x, v.y, v.z); }
  static btTransform Pose(int titan, int piece, int frame) {
    const eng::Quat q = TitanRotation(titan, frame);
    const btTransform root(btQuaternion(q.x, q.y, q.z, q.w), Bt(TitanPosition(titan, frame)));
    return root * btTransform(btQuaternion::getIdentity(), Bt(PieceOffset(piece)));
  }

  int titans_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  std::unique_ptr<btCollisionShape> groundShape_, pieceShape_, shotShape_;
  std::unique_ptr<btCollisionObject> ground_;
  std::vector<std::unique_ptr<btRigidBody>> pieces_;
  std::vector<std::unique_ptr<btRigidBody>> shots_;
  double accumulator_ = 0.0;
};

bool SameHits(const Hits& a, const Hits& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::abs(a[i] - b[i]) > 0.01f) return false;
  return true;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Runs `frames` frames of each side, alternating, and returns false when a frame's hits differ.
template <class Side>
double TimeRound(Side& side, int& frame, int frames, std::vector<Hits>& hits) {
  const auto start = Clock::now();
  for (int i = 0; i < frames; ++i) side.Frame(frame + i, hits[static_cast<size_t>(i)]);
  frame += frames;
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

int Run(int titans) {
  EngineScene ours(titans);
  BareScene bare(titans);
  const int framesPerRound = titans >= 100 ? 60 : 150;
  constexpr int kRounds = 15;
  std::vector<Hits> ourHits(static_cast<size_t>(framesPerRound)), bareHits(ourHits.size());
  std::vector<double> ourMs, bareMs;
  int ourFrame = 0, bareFrame = 0, mismatched = 0, withHits = 0;
  for (int round = -1; round < kRounds; ++round) {  // round -1 warms both up
    const double a = TimeRound(ours, ourFrame, framesPerRound, ourHits);
    const double b = TimeRound(bare, bareFrame, framesPerRound, bareHits);
    for (size_t i = 0; i < ourHits.size(); ++i) {
      if (!SameHits(ourHits[i], bareHits[i]) && !mismatched++) {
        std::printf("frame %d: engine", ourFrame - framesPerRound + static_cast<int>(i));
        for (float d : ourHits[i]) std::printf(" %.3f", d);
        std::printf("; bare");
        for (float d : bareHits[i]) std::printf(" %.3f", d);
        std::printf("\n");
      }
      if (!ourHits[i].empty()) ++withHits;
    }
    if (round < 0) continue;
    ourMs.push_back(a);
    bareMs.push_back(b);
  }
  const double o = Median(ourMs), b = Median(bareMs);
  std::printf("%4d titans  engine %.3f ms/frame  bare Bullet %.3f ms/frame  ratio %.2f  ray hits: %s (%d of %d frames hit)\n",
              titans, o, b, o / b, mismatched ? "DIFFER" : "same", withHits, (kRounds + 1) * framesPerRound);
  if (mismatched) std::printf("      %d frames saw different hits\n", mismatched);
  return mismatched ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) {
    const int n = std::atoi(argv[i]);
    if (n <= 0) {
      std::fprintf(stderr, "ink_bench_anchor: '%s' is not a number of titans\n", argv[i]);
      return 2;
    }
    sizes.push_back(n);
  }
  if (sizes.empty()) sizes = {10, 30, 100, 300, 1000};
  int status = 0;
  for (int n : sizes) status |= Run(n);
  return status;
}
