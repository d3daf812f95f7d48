// Contact begin and trigger entry reach the components once per touch, on both sides.
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace {

using namespace physics_test;
using eng::Vec3;

using Contacts = PhysicsScene;

// The same touch is checked from both recorders: each names the other object, and normal and
// relative velocity change sign between them.
TEST_F(Contacts, FallingBallReportsOneContactBeginOnBothSides) {
  auto& groundRecorder = Ground().AddComponent<ContactRecorder>();
  eng::GameObject& ball = Ball("Ball", {0.0f, 3.0f, 0.0f});
  auto& ballRecorder = ball.AddComponent<ContactRecorder>();

  RunSeconds(3.0f);  // lands after about 0.7 s, then rests on the ground

  // The count is asserted, not just expected, because the lines below index the first entry and
  // must not run on an empty list.
  ASSERT_EQ(ballRecorder.collisions.size(), 1u);
  const eng::Collision& hit = ballRecorder.collisions[0];
  EXPECT_EQ(hit.gameObject->name(), "Ground");
  // The ground is a collider without a Rigidbody, so the ball's report has a null body, while the
  // ground's report below carries the ball's.
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.1f);  // within one step of sinking in
  EXPECT_GT(hit.contacts[0].normal.y, 0.9f);  // the ground pushes the ball up
  EXPECT_LT(hit.relativeVelocity.y, -5.0f);   // it came down at about 7 units per second

  ASSERT_EQ(groundRecorder.collisions.size(), 1u);
  EXPECT_EQ(groundRecorder.collisions[0].gameObject, &ball);
  EXPECT_EQ(groundRecorder.collisions[0].rigidbody, ball.GetComponent<eng::Rigidbody>());
  EXPECT_LT(groundRecorder.collisions[0].contacts[0].normal.y, -0.9f);
  EXPECT_GT(groundRecorder.collisions[0].relativeVelocity.y, 5.0f);

  // Three seconds leave the ball resting for over two, so the single entries above also show that
  // lasting contact is not reported again.
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
}

// A shot crosses 2 units a step, twenty times a thin wall's depth: swept, it still meets the
// wall; an unswept body of the same speed passes through, which is why only shots are swept.
TEST_F(Contacts, SweptShotStopsAtAThinWallThatAnUnsweptOneMisses) {
  Box("Wall", {0.0f, 1.0f, 5.0f}, {4.0f, 4.0f, 0.1f});
  for (const bool continuous : {true, false}) {
    eng::GameObject& shot = Ball(continuous ? "Swept" : "Unswept", {0.0f, 1.0f, 0.0f}, 0.1f);
    auto& body = *shot.GetComponent<eng::Rigidbody>();
    body.SetUseGravity(false);
    body.SetContinuous(continuous);
    // At 0.02 s a step the shot stands at z = 2, 4, 6, so no step ends inside the wall at 5; only
    // a sweep between the steps can find it.
    body.SetVelocity({0.0f, 0.0f, 100.0f});
    auto& recorder = shot.AddComponent<ContactRecorder>();
    RunFrames(10);
    if (continuous) {
      ASSERT_EQ(recorder.collisions.size(), 1u);
      EXPECT_EQ(recorder.collisions[0].gameObject->name(), "Wall");
      EXPECT_LT(shot.transform().position().z, 5.0f);
    } else {
      EXPECT_TRUE(recorder.collisions.empty());
      EXPECT_GT(shot.transform().position().z, 5.0f);
    }
    // The shot is removed and a frame run before the next one starts from the same point, so the
    // two cannot meet and spoil the second count.
    scene.Destroy(shot);
    RunFrames(1);
  }
}

// The body has no collider of its own and touches the ground only through its child, yet both
// objects must get the contact.
TEST_F(Contacts, ChildColliderContactReachesColliderAndBodyObjects) {
  Ground();
  eng::GameObject& body = scene.CreateObject("Body");
  body.transform().SetPosition({0.0f, 2.0f, 0.0f});
  body.AddComponent<eng::Rigidbody>();
  auto& bodyRecorder = body.AddComponent<ContactRecorder>();
  eng::GameObject& foot = Box("Foot", {0.0f, 1.5f, 0.0f}, Vec3(0.5f), &body.transform());
  auto& footRecorder = foot.AddComponent<ContactRecorder>();

  RunSeconds(2.0f);

  EXPECT_EQ(footRecorder.collisions.size(), 1u);
  EXPECT_EQ(bodyRecorder.collisions.size(), 1u);
  ASSERT_FALSE(bodyRecorder.collisions.empty());
  ASSERT_FALSE(bodyRecorder.collisions[0].contacts.empty());
  // The body's report still names the child's collider as the one that touched, which tells a
  // listener which part was hit.
  EXPECT_EQ(bodyRecorder.collisions[0].contacts[0].thisCollider, foot.GetComponent<eng::Collider>());
  // The foot is 0.5 high, so its centre rests at half of that above the ground.
  EXPECT_NEAR(foot.transform().position().y, 0.25f, 0.05f);
}

TEST_F(Contacts, TriggerReportsEachEntryOnce) {
  // The gate spans -1 to 1 along x and the walker is 0.25 to each side of its centre, so they
  // overlap while the walker's x is between about -1.25 and 1.25.
  eng::GameObject& gate = Box("Gate", {0.0f, 0.0f, 0.0f}, Vec3(2.0f));
  gate.GetComponent<eng::BoxCollider>()->SetTrigger(true);
  auto& gateRecorder = gate.AddComponent<ContactRecorder>();

  // A kinematic walker passes through the gate, comes back through it, and a static crate sits
  // in it all along (static colliders do not enter triggers).
  eng::GameObject& walker = Box("Walker", {-4.0f, 0.0f, 0.0f}, Vec3(0.5f));
  walker.AddComponent<eng::Rigidbody>().SetKinematic(true);
  auto& walkerRecorder = walker.AddComponent<ContactRecorder>();
  Box("Crate", {0.5f, 0.0f, 0.0f}, Vec3(0.5f));

  // Eighty moves of 0.1 carry the walker from -4 to 4. It overlaps the gate for some 25 frames in
  // a row, and these must give one entry, not one for each frame.
  for (int i = 0; i < 80; ++i) {
    walker.transform().Translate({0.1f, 0.0f, 0.0f});
    RunFrames(1);
  }
  EXPECT_EQ(gateRecorder.triggers, std::vector<std::string>{"Walker"});
  EXPECT_EQ(walkerRecorder.triggers, std::vector<std::string>{"Gate"});
  EXPECT_TRUE(gateRecorder.collisions.empty());
  // The walker also passes straight through the crate, so this shows that a kinematic body meeting
  // a static collider raises no collision.
  EXPECT_TRUE(walkerRecorder.collisions.empty());

  for (int i = 0; i < 80; ++i) {
    walker.transform().Translate({-0.1f, 0.0f, 0.0f});
    RunFrames(1);
  }
  // The recorder is not cleared between the passes, so the list holds the first entry and the one
  // from the way back.
  EXPECT_EQ(gateRecorder.triggers, (std::vector<std::string>{"Walker", "Walker"}));
}

// The coin has no Rigidbody, but the player does, and one body in the pair is enough for the entry
// to be reported to both sides, even with both colliders set as triggers.
TEST_F(Contacts, TriggerOnABodySeesStaticColliders) {
  eng::GameObject& player = Box("Player", {0.0f, 5.0f, 0.0f}, Vec3(1.0f));
  player.GetComponent<eng::BoxCollider>()->SetTrigger(true);
  player.AddComponent<eng::Rigidbody>().SetKinematic(true);
  auto& playerRecorder = player.AddComponent<ContactRecorder>();
  eng::GameObject& coin = Box("Coin", {0.0f, 0.0f, 0.0f}, Vec3(0.5f));
  coin.GetComponent<eng::BoxCollider>()->SetTrigger(true);
  auto& coinRecorder = coin.AddComponent<ContactRecorder>();

  RunFrames(2);
  EXPECT_TRUE(playerRecorder.triggers.empty());
  // The player is placed into the coin without crossing the space between: at y = 0.2 it spans
  // -0.3 to 0.7 and overlaps the coin's -0.25 to 0.25.
  player.transform().SetPosition({0.0f, 0.2f, 0.0f});
  RunFrames(5);
  EXPECT_EQ(playerRecorder.triggers, std::vector<std::string>{"Coin"});
  EXPECT_EQ(coinRecorder.triggers, std::vector<std::string>{"Player"});
}

TEST_F(Contacts, DestroyedBodyLeavesTheWorldAndRaisesNothing) {
  auto& groundRecorder = Ground().AddComponent<ContactRecorder>();
  eng::GameObject& ball = Ball("Ball", {0.0f, 3.0f, 0.0f});
  ball.AddComponent<ContactRecorder>();
  // Five frames are 0.1 s, far less than the 0.7 s fall, so the ball is destroyed in the air
  // before any contact could be recorded.
  RunFrames(5);
  // The ground is in the world too but is not counted here, as it has a collider and no Rigidbody.
  EXPECT_EQ(world().bodyCount(), 1);

  scene.Destroy(ball);
  RunFrames(1);
  EXPECT_EQ(world().bodyCount(), 0);
  EXPECT_EQ(world().colliderCount(), 1);  // the ground
  // Long enough for the ball to have landed if it were still simulated, which gives the empty list
  // below its meaning.
  RunSeconds(2.0f);
  EXPECT_TRUE(groundRecorder.collisions.empty());
  EXPECT_TRUE(eng::Physics::RaycastAll(scene, {0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}).size() == 1u);
}

TEST_F(Contacts, DisabledColliderStopsTouchingAndBeginsAgainWhenEnabled) {
  auto& groundRecorder = Ground().AddComponent<ContactRecorder>();
  eng::GameObject& ball = Ball("Ball", {0.0f, 0.6f, 0.0f});
  ball.GetComponent<eng::Rigidbody>()->SetUseGravity(false);
  RunFrames(3);
  // The ball hovers 0.1 above the ground, and being close must not count as touching.
  ASSERT_EQ(groundRecorder.collisions.size(), 0u);

  ball.GetComponent<eng::Rigidbody>()->SetUseGravity(true);
  RunSeconds(1.0f);
  ASSERT_EQ(groundRecorder.collisions.size(), 1u);

  eng::Collider& ground = *scene.Find("Ground")->GetComponent<eng::Collider>();
  ground.SetEnabled(false);
  RunFrames(10);  // the ball falls into where the ground was
  ground.SetEnabled(true);
  // The ball is lifted clear and its fall speed cleared, so the second contact is a new landing
  // from 0.5 above the surface and not an overlap left from the fall.
  ball.transform().SetPosition({0.0f, 1.0f, 0.0f});
  ball.GetComponent<eng::Rigidbody>()->SetVelocity(Vec3(0.0f));
  RunSeconds(1.0f);
  // One contact from before the ground was disabled and one from after.
  EXPECT_EQ(groundRecorder.collisions.size(), 2u);
}

}  // namespace
