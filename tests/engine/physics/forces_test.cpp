// Force modes, explosions and the fixed-step clock.
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace {

using namespace physics_test;
using eng::ForceMode;
using eng::Vec3;

// Checks how pushes, explosions and the clock change a body's motion. SetUp turns gravity off
// before each test, so speeds can be compared with sums worked out by hand. A test places bodies,
// pushes them, and only then runs frames, because the expected speeds are those after the physics
// steps. The sums rest on a fixed step of 0.02 s.
class Forces : public PhysicsScene {
 protected:
  void SetUp() override { world().SetGravity(Vec3(0.0f)); }
  // The component pointer is dereferenced unchecked, so this relies on Ball attaching a Rigidbody.
  eng::Rigidbody& FloatingBall(const std::string& name, const Vec3& at, float mass) {
    eng::Rigidbody& rb = *Ball(name, at, 0.25f).GetComponent<eng::Rigidbody>();
    rb.SetMass(mass);
    return rb;
  }
};

TEST_F(Forces, ModesScaleWithMassOrNot) {
  struct Case {
    ForceMode mode;
    float expectedLightSpeed;  // mass 1, push of 10 along x
    float expectedHeavySpeed;  // mass 4
  };
  // Impulse and Force divide by mass, so the heavy ball gets 10 / 4 = 2.5, and Force also
  // multiplies by the step: 2.5 * 0.02 = 0.05. The other two modes give both balls the same speed.
  const Case cases[] = {
      {ForceMode::VelocityChange, 10.0f, 10.0f},
      {ForceMode::Impulse, 10.0f, 2.5f},
      {ForceMode::Acceleration, 10.0f * 0.02f, 10.0f * 0.02f},  // for one step
      {ForceMode::Force, 10.0f * 0.02f, 2.5f * 0.02f},
  };
  float z = 0.0f;
  for (const Case& c : cases) {
    eng::Rigidbody& light = FloatingBall("Light", {0.0f, 0.0f, z}, 1.0f);
    eng::Rigidbody& heavy = FloatingBall("Heavy", {0.0f, 5.0f, z}, 4.0f);
    // Balls of earlier cases stay in the scene and keep drifting along x, so each pair gets its
    // own lane.
    z += 5.0f;
    light.AddForce({10.0f, 0.0f, 0.0f}, c.mode);
    heavy.AddForce({10.0f, 0.0f, 0.0f}, c.mode);
    RunFrames(3);  // continuous modes act in the first step only
    EXPECT_NEAR(light.velocity().x, c.expectedLightSpeed, 1e-4f) << static_cast<int>(c.mode);
    EXPECT_NEAR(heavy.velocity().x, c.expectedHeavySpeed, 1e-4f) << static_cast<int>(c.mode);
  }
}

TEST_F(Forces, KinematicBodiesIgnoreForces) {
  eng::Rigidbody& rb = FloatingBall("Piece", Vec3(0.0f), 1.0f);
  rb.SetKinematic(true);
  rb.AddForce({10.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
  rb.AddExplosionForce(1000.0f, {-0.5f, 0.0f, 0.0f}, 2.0f);
  RunFrames(5);
  EXPECT_NEAR(rb.transform().position().x, 0.0f, 1e-6f);
}

TEST_F(Forces, ExplosionFallsOffLinearlyToNothingAtTheRadius) {
  const Vec3 centre(0.0f);
  const float radius = 4.0f;
  eng::Rigidbody& near = FloatingBall("Near", {1.0f, 0.0f, 0.0f}, 1.0f);
  eng::Rigidbody& mid = FloatingBall("Mid", {0.0f, 0.0f, -2.0f}, 1.0f);
  eng::Rigidbody& edge = FloatingBall("Edge", {0.0f, 4.0f, 0.0f}, 1.0f);
  eng::Rigidbody& far = FloatingBall("Far", {0.0f, 0.0f, 6.0f}, 1.0f);
  // The push scales with 1 - distance / radius, measured to the ball's centre: 0.75 for Near, 0.5
  // for Mid, 0 for Edge. Far would come out at -0.5 and be pulled inwards if the scale were not
  // held at zero.
  for (eng::Rigidbody* rb : {&near, &mid, &edge, &far}) rb->AddExplosionForce(100.0f, centre, radius);

  RunFrames(4);  // a one-step push: the speed after it stays

  const float h = 0.02f;
  // Comparing whole vectors checks the direction too: 1.5 along +x here, 1.0 along -z for Mid.
  EXPECT_NEAR(glm::length(near.velocity() - Vec3(100.0f * 0.75f * h, 0.0f, 0.0f)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(mid.velocity() - Vec3(0.0f, 0.0f, -100.0f * 0.5f * h)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(edge.velocity()), 0.0f, 1e-6f);
  EXPECT_NEAR(glm::length(far.velocity()), 0.0f, 1e-6f);

  eng::Rigidbody& zero = FloatingBall("NoRadius", {10.0f, 0.0f, 0.0f}, 1.0f);
  // Distance and radius are both zero, so a plain division would give NaN, which fails the check
  // below.
  zero.AddExplosionForce(100.0f, {10.0f, 0.0f, 0.0f}, 0.0f);
  RunFrames(1);
  EXPECT_NEAR(glm::length(zero.velocity()), 0.0f, 1e-6f);
}

TEST_F(Forces, StepsAreFixedAndAtMostFivePerFrame) {
  eng::Rigidbody& rb = FloatingBall("Mover", Vec3(0.0f), 1.0f);
  rb.SetVelocity({1.0f, 0.0f, 0.0f});
  // A frame is shorter than a step, so leftover time must carry over between frames. One step more
  // or less would shift the ball by 0.02, far beyond the tolerance.
  for (int i = 0; i < 60; ++i) scene.Frame(1.0f / 60.0f);  // 1 s of game time: 50 steps
  EXPECT_NEAR(rb.transform().position().x, 1.0f, 1e-3f);

  scene.Frame(1.0f);  // a long stall catches up by five steps only
  EXPECT_NEAR(rb.transform().position().x, 1.1f, 1e-3f);
  // The rest of the stall is dropped. If it were kept, this frame would run five more steps and
  // reach 1.2.
  scene.Frame(0.02f);
  EXPECT_NEAR(rb.transform().position().x, 1.12f, 1e-3f);
}

TEST_F(Forces, BadMassIsRefusedWithAWarning) {
  eng::Rigidbody& rb = FloatingBall("Crate", Vec3(0.0f), 2.0f);
  eng::LogCapture log;
  rb.SetMass(0.0f);
  rb.SetMass(-3.0f);
  EXPECT_EQ(rb.mass(), 2.0f);
  EXPECT_TRUE(log.Contains("Rigidbody on 'Crate': mass must be a positive number"));
  // 4 / 2 = 2 shows that the simulation, not just the getter, still uses the old mass.
  rb.AddForce({4.0f, 0.0f, 0.0f}, ForceMode::Impulse);
  EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-5f);
}

// A body at rest falls asleep and is still a body: a push wakes it and moves it, and so does
// another body landing on it.
TEST_F(Forces, ABodyAtRestSleepsAndAPushOrALandingWakesIt) {
  Ground();
  eng::Rigidbody& pushed = Box("Pushed", {0.0f, 0.5f, 0.0f}, Vec3(1.0f)).AddComponent<eng::Rigidbody>();
  eng::Rigidbody& landedOn = Box("LandedOn", {5.0f, 0.5f, 0.0f}, Vec3(1.0f)).AddComponent<eng::Rigidbody>();
  RunSeconds(1.5f);
  // The wake-up checks mean nothing unless both boxes are asleep first.
  ASSERT_TRUE(pushed.IsSleeping());
  ASSERT_TRUE(landedOn.IsSleeping());

  const Vec3 at = pushed.transform().position();
  // The blast is centred on the box's -x face, so it pushes towards +x.
  pushed.AddExplosionForce(2000.0f, at - Vec3(0.5f, 0.0f, 0.0f), 2.0f);
  Ball("Falling", {5.0f, 3.0f, 0.2f});
  RunFrames(3);
  EXPECT_FALSE(pushed.IsSleeping());
  EXPECT_GT(pushed.transform().position().x, at.x + 0.05f);
  RunSeconds(1.0f);
  EXPECT_FALSE(landedOn.IsSleeping() && glm::distance(landedOn.transform().position(), Vec3(5.0f, 0.5f, 0.0f)) < 1e-4f)
      << "the landing neither woke nor moved it";
}

}  // namespace
