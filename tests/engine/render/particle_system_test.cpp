// Particle systems stepped by the scene: bursts, lifetime, gravity, space, over-lifetime values.
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_service.h"

namespace eng {
namespace {

// Steps particle systems through whole scene frames of a fixed length and compares counts,
// positions and looks with values worked out by hand. The fixture's system emits nothing by itself
// and its particles start at rest, so each test switches on just what it examines. Elapsed time is
// the number of frames times this step, which is why the frame counts in the tests matter.
constexpr float kDt = 0.02f;

class Particles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Time is shared by all scenes, so it is reset before a test starts counting frames.
    Time::Reset();
    ps = &scene.CreateObject("fx").AddComponent<ParticleSystem>();
    ps->rateOverTime = 0.0f;
    ps->startLifetime = 0.5f;
    ps->startSpeed = 0.0f;
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) scene.Frame(kDt);
  }
  Scene scene;
  ParticleSystem* ps = nullptr;
};

TEST_F(Particles, BurstParticlesLiveTheirLifetimeThenTheSystemStops) {
  ps->bursts = {{0.0f, 12}, {0.1f, 3}};
  ps->duration = 0.2f;
  Step(1);  // plays on its first update, the burst at 0 at once
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 12);
  Step(5);  // passes 0.1 s
  EXPECT_EQ(ps->particleCount(), 15);
  // 26 frames have run by now. The first burst lived from 0 to 0.5 s, while the second lives until
  // about 0.62 s.
  Step(20);  // 0.52 s: the first burst is gone, the second (born at 0.12 s) not yet
  EXPECT_EQ(ps->particleCount(), 3);
  // At 0.72 s the last particles have expired and the duration of 0.2 s is long past, so the
  // system stops by itself.
  Step(10);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, GravityPullsDownInTheWorldWhateverTheSpaceAndRotation) {
  ps->gravityModifier = 1.0f;
  ps->startLifetime = 5.0f;
  // Turned by 90 degrees, the object's own down is no longer the world's, so gravity applied along
  // the wrong axes would show up in x.
  ps->transform().SetEulerAngles({0, 0, 90});
  ps->shapeRadius = 0.0f;
  ps->playOnAwake = false;
  for (auto space : {ParticleSimulationSpace::World, ParticleSimulationSpace::Local}) {
    // Removes the particle of the previous round, so that index 0 is the one emitted below.
    ps->Clear();
    ps->simulationSpace = space;
    ps->Emit(1);
    Step(50);  // one second
    const Particle& p = ps->particles().at(0);
    const bool local = space == ParticleSimulationSpace::Local;
    // Local particles keep their velocity and position in the object's axes and must be turned
    // into world space before comparing.
    const Vec3 velocity = local ? ps->transform().TransformDirection(p.velocity) : p.velocity;
    const Vec3 position = local ? ps->transform().TransformPoint(p.position) : p.position;
    EXPECT_NEAR(velocity.y, -9.81f, 1e-3f) << local;
    EXPECT_NEAR(velocity.x, 0.0f, 1e-3f) << local;
    // Velocity grows before position moves, so 50 steps cover g * 0.02² * (1 + 2 + ... + 50) =
    // 0.51 g, which is 0.5 g * (1 + 0.02).
    EXPECT_NEAR(position.y, -9.81f * 0.5f * (1.0f + kDt), 0.05f) << local;  // stepped: a little past ½gt²
  }
}

TEST_F(Particles, LocalParticlesMoveWithTheirObjectWorldOnesStay) {
  ParticleSystem& world = scene.CreateObject("world").AddComponent<ParticleSystem>();
  for (ParticleSystem* s : {ps, &world}) {
    s->playOnAwake = false;
    s->startSpeed = 0.0f;
    s->startLifetime = 5.0f;
    s->shapeRadius = 0.0f;
  }
  world.simulationSpace = ParticleSimulationSpace::World;
  ps->Emit(1);
  world.Emit(1);
  // The objects move after emission, so the two spaces differ from here on.
  ps->transform().SetPosition({3, 0, 0});
  world.transform().SetPosition({3, 0, 0});
  scene.CreateObject("cam").AddComponent<Camera>().transform().SetPosition({0, 0, -10});
  scene.Frame(kDt);
  NullBackend backend;
  scene.GetService<RenderService>().Render(backend);
  const CameraPass& pass = scene.GetService<RenderService>().lastFrame().passes[0];
  ASSERT_EQ(pass.dynamicVertices.size(), 8u);  // two quads
  float xs[2] = {0, 0};
  for (int q = 0; q < 2; ++q) {
    // Averaging the four corners gives the quad's centre whatever its size.
    for (int v = 0; v < 4; ++v) xs[q] += pass.dynamicVertices[static_cast<size_t>(q * 4 + v)].position.x / 4.0f;
  }
  // Taking the larger and smaller x keeps the check independent of which system was drawn first.
  EXPECT_NEAR(std::max(xs[0], xs[1]), 3.0f, 1e-3f) << "the local one moved along";
  EXPECT_NEAR(std::min(xs[0], xs[1]), 0.0f, 1e-3f) << "the world one stayed";
}

TEST_F(Particles, SizeAndColourFollowTheirLifetime) {
  ps->playOnAwake = false;
  ps->startLifetime = 1.0f;
  ps->startSize = 2.0f;
  ps->sizeOverLifetimeEnd = 0.0f;
  ps->colorOverLifetimeEnd = Color(1, 1, 1, 0);
  ps->Emit(1);
  Step(25);
  const Particle& p = ps->particles().at(0);
  // 25 steps are 0.5 s, half of the lifetime, so size is midway between 2 and 0 and alpha midway
  // between 1 and 0.
  EXPECT_NEAR(ps->SizeOf(p), 1.0f, 1e-3f);
  EXPECT_NEAR(ps->ColorOf(p).a, 0.5f, 1e-3f);
}

TEST_F(Particles, LoopingRateAndStop) {
  ps->looping = true;
  ps->duration = 0.5f;
  ps->rateOverTime = 50.0f;
  ps->startLifetime = 10.0f;
  ps->bursts = {{0.25f, 5}};
  Step(50);  // one second: 50 by rate and two bursts
  // The loop restarts after 0.5 s, so the burst fires at 0.25 s and 0.75 s: 50 + 2 * 5 = 60. The
  // tolerance of 1 allows for rounding in the rate.
  EXPECT_NEAR(ps->particleCount(), 60, 1);
  ps->Stop();
  Step(10);
  EXPECT_NEAR(ps->particleCount(), 60, 1) << "stopped systems keep what is out";
  // A stopped system still counts as playing while particles are alive.
  EXPECT_TRUE(ps->isPlaying());
  ps->Stop(true, true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, PlayReachesChildSystemsAndMaxParticlesCaps) {
  ps->playOnAwake = false;
  ParticleSystem& child = scene.CreateObject("sparks", &ps->transform()).AddComponent<ParticleSystem>();
  child.playOnAwake = false;
  child.rateOverTime = 0.0f;
  child.bursts = {{0.0f, 500}};
  child.maxParticles = 100;
  Step(1);
  EXPECT_EQ(child.particleCount(), 0);
  ps->Play();
  EXPECT_TRUE(child.isPlaying());
  // The burst at time 0 comes out within Play itself, before another frame, and 500 is cut to the
  // limit of 100.
  EXPECT_EQ(child.particleCount(), 100);
}

}  // namespace
}  // namespace eng
