// Run-time changes of the hierarchy keep the physics world right: kinematic pieces ride with their
// parents, released pieces fall from where they were, colliders follow their nearest body.
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace {

using namespace physics_test;
using eng::Vec3;

using Hierarchy = PhysicsScene;

// Takes the nearest hit, as RaycastAll sorts by distance, and returns -1 for a miss, which no real
// distance can equal. Over the ground alone, a ray from y 10 gives 10.
float HitDistanceDown(eng::Scene& scene, const Vec3& from) {
  const auto hits = eng::Physics::RaycastAll(scene, from, {0.0f, -1.0f, 0.0f});
  return hits.empty() ? -1.0f : hits[0].distance;
}

// Box places the arm in world space, so under a titan at (0, 3, 0) its local offset is (1, 0, 0).
// That offset decides where the arm ends up after the walk and the turn.
TEST_F(Hierarchy, KinematicPieceFollowsItsParentUntilReleasedThenFallsFromThere) {
  Ground();
  eng::GameObject& titan = scene.CreateObject("Titan");
  titan.transform().SetPosition({0.0f, 3.0f, 0.0f});
  eng::GameObject& arm = Box("Arm", {1.0f, 3.0f, 0.0f}, Vec3(0.5f), &titan.transform());
  eng::Rigidbody& armBody = arm.AddComponent<eng::Rigidbody>();
  // While kinematic, the arm is moved by its parent's transform alone; gravity and contacts would
  // otherwise pull it off the titan.
  armBody.SetKinematic(true);
  armBody.SetUseGravity(false);
  eng::GameObject& container = scene.CreateObject("Container");

  // The titan walks 3 units along z and turns: the arm's collider goes with it.
  for (int i = 0; i < 30; ++i) {
    titan.transform().Translate({0.0f, 0.0f, 0.1f});
    // A frame after each small move makes the physics world follow the whole walk, not just one
    // jump at the end.
    RunFrames(1);
  }
  titan.transform().SetRotation(eng::Euler(0.0f, 90.0f, 0.0f));  // arm swings from +x to -z
  RunFrames(1);
  // The titan stands at (0, 3, 3) and the offset now points to -z, so the arm is at (0, 3, 2). Its
  // half height is 0.25, which puts the top at 3.25.
  EXPECT_NEAR(HitDistanceDown(scene, {0.0f, 10.0f, 2.0f}), 10.0f - 3.25f, 0.01f);
  // This is where the arm was before the turn, so a collider left behind would give 6.75 here.
  EXPECT_NEAR(HitDistanceDown(scene, {1.0f, 10.0f, 3.0f}), 10.0f, 0.01f);  // only the ground there
  EXPECT_NEAR(arm.transform().position().y, 3.0f, 1e-4f);

  const Vec3 before = arm.transform().position();
  armBody.SetKinematic(false);
  armBody.SetUseGravity(true);
  // Passing true keeps the world pose, so the change of parent must not move the arm, as the next
  // check confirms.
  arm.transform().SetParent(&container.transform(), true);
  EXPECT_NEAR(glm::length(arm.transform().position() - before), 0.0f, 1e-4f);

  // A leftover link would shift the arm by 5 units, far beyond the tolerances on x and z below.
  titan.transform().Translate({5.0f, 0.0f, 0.0f});  // no longer carries the arm
  RunFrames(1);
  EXPECT_NEAR(arm.transform().position().x, before.x, 1e-3f);
  EXPECT_NEAR(arm.transform().position().z, before.z, 1e-3f);
  EXPECT_LT(arm.transform().position().y, before.y);
  // One step of gravity from rest gives -0.1962; speed kept from the carried walk or the turn
  // would show up here.
  EXPECT_NEAR(armBody.velocity().y, -9.81f * 0.02f, 1e-3f);  // started at rest

  // Falling 2.75 units takes about 0.75 seconds, which leaves more than a second to settle with
  // the centre half a box, 0.25, above the ground.
  RunSeconds(2.0f);
  EXPECT_NEAR(arm.transform().position().y, 0.25f, 0.05f);
  EXPECT_NEAR(arm.transform().position().x, before.x, 0.05f);
}

// The chain is A, Mid, B, Part, with the collider at the bottom. The owner is checked right after
// a body is added or a parent changed, with no frame between, so it has to be current at once.
TEST_F(Hierarchy, ColliderBelongsToTheNearestBodyAndFollowsReparenting) {
  eng::GameObject& a = scene.CreateObject("A");
  eng::Rigidbody& bodyA = a.AddComponent<eng::Rigidbody>();
  eng::GameObject& mid = scene.CreateObject("Mid", &a.transform());
  eng::GameObject& b = scene.CreateObject("B", &mid.transform());
  eng::GameObject& part = Box("Part", {0.0f, 0.0f, 0.0f}, Vec3(1.0f), &b.transform());
  eng::Collider& collider = *part.GetComponent<eng::Collider>();
  EXPECT_EQ(collider.attachedRigidbody(), &bodyA);

  eng::Rigidbody& bodyB = b.AddComponent<eng::Rigidbody>();
  EXPECT_EQ(collider.attachedRigidbody(), &bodyB);

  scene.Destroy(bodyB);
  // Destroying the body gets a frame before the check, and A falls a little in it, taking the part
  // along.
  RunFrames(1);
  EXPECT_EQ(collider.attachedRigidbody(), &bodyA);

  // Moving an ancestor without physics components out from under the body makes the part static.
  mid.transform().SetParent(nullptr, true);
  EXPECT_EQ(collider.attachedRigidbody(), nullptr);
  // Read only now because the part is no longer at height 0 after that frame.
  const Vec3 released = part.transform().position();
  // Ten steps are 0.2 seconds, in which A drops about 0.2 units or more, well past the 0.02 asked
  // for below.
  RunFrames(10);
  EXPECT_NEAR(part.transform().position().y, released.y, 1e-5f);  // stays while A falls
  EXPECT_LT(a.transform().position().y, released.y - 0.02f);
  const auto found = eng::Physics::OverlapSphere(scene, released, 0.1f);
  // Exactly one hit shows that the collider was moved to its new owner without leaving a second
  // copy behind.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], &collider);
}

TEST_F(Hierarchy, AnimatedChildCollidersOfAKinematicBodyMoveWithTheAnimation) {
  eng::GameObject& titan = scene.CreateObject("Titan");
  eng::Rigidbody& body = titan.AddComponent<eng::Rigidbody>();
  body.SetKinematic(true);
  eng::GameObject& shoulder = scene.CreateObject("Shoulder", &titan.transform());
  shoulder.transform().SetLocalPosition({0.0f, 5.0f, 0.0f});
  Box("Arm", {2.0f, 5.0f, 0.0f}, Vec3(1.0f), &shoulder.transform());
  // The gate waits where the arm will be after the swing. The arm's offset from the shoulder is
  // (2, 0, 0), and -90 degrees about z turns that into (0, -2, 0), so it goes from (2, 5, 0) to
  // (0, 3, 0).
  auto& trigger = Box("Gate", {0.0f, 3.0f, 0.0f}, Vec3(1.0f));
  trigger.GetComponent<eng::Collider>()->SetTrigger(true);
  auto& gateRecorder = trigger.AddComponent<ContactRecorder>();
  // A frame with the arm still held out, two units to the side of the gate, so an early trigger
  // would add an extra entry to the record.
  RunFrames(1);
  EXPECT_NEAR(HitDistanceDown(scene, {2.0f, 10.0f, 0.0f}), 4.5f, 1e-3f);

  // The attack swings the arm down in front of the titan, which stands still.
  shoulder.transform().SetLocalRotation(eng::Euler(0.0f, 0.0f, -90.0f));
  RunFrames(1);
  EXPECT_EQ(HitDistanceDown(scene, {2.0f, 10.0f, 0.0f}), -1.0f) << "the arm left";
  EXPECT_NEAR(HitDistanceDown(scene, {0.0f, 10.0f, 0.0f}), 6.5f, 1e-3f) << "the arm hangs at (0, 3, 0) now";
  // One entry means a single enter call for the swing.
  EXPECT_EQ(gateRecorder.triggers, std::vector<std::string>{"Arm"});
}

// No frame runs after either SetActive call before the checks, so bodies must leave and return at
// once.
TEST_F(Hierarchy, InactiveObjectsLeaveTheWorldAndComeBack) {
  eng::GameObject& root = scene.CreateObject("Root");
  eng::GameObject& ball = Ball("Ball", {0.0f, 0.0f, 0.0f});
  ball.transform().SetParent(&root.transform(), true);
  RunFrames(1);
  EXPECT_EQ(world().bodyCount(), 1);

  root.SetActive(false);
  EXPECT_EQ(world().bodyCount(), 0);
  EXPECT_TRUE(eng::Physics::OverlapSphere(scene, Vec3(0.0f), 1.0f).empty());

  // Moved while out of the world: on return the body has to take the transform's present pose, not
  // the one it left with.
  ball.transform().SetPosition({0.0f, 50.0f, 0.0f});
  root.SetActive(true);
  EXPECT_EQ(world().bodyCount(), 1);
  ASSERT_EQ(eng::Physics::OverlapSphere(scene, {0.0f, 50.0f, 0.0f}, 0.1f).size(), 1u);
  EXPECT_TRUE(eng::Physics::OverlapSphere(scene, Vec3(0.0f), 0.1f).empty());
}

// The head is a child of the hips, yet both are simulated. If the parent's motion were added to
// the child's, the head would also drift along x instead of ending at (0, 2, 1).
TEST_F(Hierarchy, NestedDynamicBodiesWriteBackTheirOwnWorldPoses) {
  world().SetGravity(Vec3(0.0f));
  eng::GameObject& hips = Ball("Hips", {0.0f, 0.0f, 0.0f});
  eng::GameObject& head = Ball("Head", {0.0f, 2.0f, 0.0f});
  head.transform().SetParent(&hips.transform(), true);
  hips.GetComponent<eng::Rigidbody>()->SetVelocity({1.0f, 0.0f, 0.0f});
  head.GetComponent<eng::Rigidbody>()->SetVelocity({0.0f, 0.0f, 1.0f});

  RunSeconds(1.0f);

  EXPECT_NEAR(glm::length(hips.transform().position() - Vec3(1.0f, 0.0f, 0.0f)), 0.0f, 0.01f);
  EXPECT_NEAR(glm::length(head.transform().position() - Vec3(0.0f, 2.0f, 1.0f)), 0.0f, 0.01f);
}

}  // namespace
