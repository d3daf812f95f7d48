// Jointed bodies fall as a ragdoll: the parts stay attached and within their limits.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

namespace {

using namespace physics_test;
using eng::Vec3;

using Joints = PhysicsScene;

float AngleBetween(const eng::Quat& a, const eng::Quat& b) {
  const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(d));
}

TEST_F(Joints, ChainOfBallJointsDroppedOnTheGroundStaysConnectedAndWithinLimits) {
  Ground();
  // Five boxes in a row along x, each tied to the one before at their shared face, and nested
  // like the bones of a ragdoll copy.
  std::vector<eng::GameObject*> links;
  for (int i = 0; i < 5; ++i) {
    eng::Transform* parent = links.empty() ? nullptr : &links.back()->transform();
    eng::GameObject& link = Box("Link" + std::to_string(i), {static_cast<float>(i), 4.0f, 0.0f}, {1.0f, 0.4f, 0.4f}, parent);
    link.AddComponent<eng::Rigidbody>();
    if (i > 0) {
      auto& joint = link.AddComponent<eng::BallJoint>();
      joint.SetConnectedBody(links.back()->GetComponent<eng::Rigidbody>());
      joint.SetAnchor({-0.5f, 0.0f, 0.0f});
      joint.SetAxis({1.0f, 0.0f, 0.0f});
      joint.SetLimits(30.0f, 30.0f, 10.0f);
    }
    links.push_back(&link);
  }
  // The first link is pinned to the world at its outer end, so the chain swings down.
  auto& pin = links[0]->AddComponent<eng::BallJoint>();
  pin.SetAnchor({-0.5f, 0.0f, 0.0f});
  pin.SetLimits(90.0f, 90.0f, 10.0f);

  float worstGap = 0.0f;
  float worstBend = 0.0f;
  for (int frame = 0; frame < 150; ++frame) {
    RunFrames(1);
    for (int i = 1; i < 5; ++i) {
      const Vec3 end = links[i - 1]->transform().TransformPoint({0.5f, 0.0f, 0.0f});
      const Vec3 start = links[i]->transform().TransformPoint({-0.5f, 0.0f, 0.0f});
      worstGap = std::max(worstGap, glm::length(end - start));
      worstBend = std::max(worstBend, AngleBetween(links[i - 1]->transform().rotation(), links[i]->transform().rotation()));
    }
  }
  EXPECT_LT(worstGap, 0.1f);  // a tenth of a link at the hardest moment, when it hits the ground
  RunSeconds(2.0f);
  for (int i = 1; i < 5; ++i) {
    const Vec3 end = links[i - 1]->transform().TransformPoint({0.5f, 0.0f, 0.0f});
    const Vec3 start = links[i]->transform().TransformPoint({-0.5f, 0.0f, 0.0f});
    EXPECT_LT(glm::length(end - start), 0.02f) << "joint " << i << " at rest";
  }
  EXPECT_LT(worstBend, 30.0f * 1.41f + 10.0f + 5.0f);  // both swing directions plus twist, with slack
  EXPECT_LT(links[4]->transform().position().y, 3.0f);   // it did swing down
  const Vec3 pinned = links[0]->transform().TransformPoint({-0.5f, 0.0f, 0.0f});
  EXPECT_LT(glm::length(pinned - Vec3(-0.5f, 4.0f, 0.0f)), 0.05f);
}

TEST_F(Joints, HingeTurnsOnlyAboutItsAxisWithinItsLimits) {
  eng::GameObject& door = Box("Door", {0.5f, 0.0f, 0.0f}, {1.0f, 0.1f, 0.1f});
  door.AddComponent<eng::Rigidbody>();
  auto& hinge = door.AddComponent<eng::HingeJoint>();
  hinge.SetAnchor({-0.5f, 0.0f, 0.0f});
  hinge.SetAxis({0.0f, 0.0f, 1.0f});
  hinge.SetLimits(-40.0f, 40.0f);

  float widest = 0.0f;
  for (int frame = 0; frame < 100; ++frame) {
    RunFrames(1);
    widest = std::max(widest, std::abs(hinge.angle()));
    EXPECT_LT(std::abs(door.transform().position().z), 0.01f);  // no swing off the axis
  }
  EXPECT_GT(widest, 35.0f);
  EXPECT_LT(widest, 45.0f);
  // The free end hangs at the limit, below the pivot.
  EXPECT_NEAR(door.transform().position().y, -0.5f * std::sin(glm::radians(40.0f)), 0.05f);

  hinge.ClearLimits();
  widest = 0.0f;
  for (int frame = 0; frame < 50; ++frame) {
    RunFrames(1);
    widest = std::max(widest, std::abs(hinge.angle()));
  }
  EXPECT_GT(widest, 85.0f);  // free to swing through straight down
}

// A ragdoll bone sits at its joint and its block hangs off it: the body's weight is the block's,
// so the limb swings down about the joint, and the bone stays at the joint while it does.
TEST_F(Joints, LimbWhoseBlockHangsOffItsJointSwingsDownUnderItsWeight) {
  eng::GameObject& limb = scene.CreateObject("Limb");
  limb.transform().SetPosition({0.0f, 4.0f, 0.0f});
  auto& block = limb.AddComponent<eng::BoxCollider>();
  block.SetCenter({1.0f, 0.0f, 0.0f});
  block.SetSize({2.0f, 0.3f, 0.3f});
  limb.AddComponent<eng::Rigidbody>();
  auto& hinge = limb.AddComponent<eng::HingeJoint>();
  hinge.SetAxis({0.0f, 0.0f, 1.0f});
  RunSeconds(0.6f);
  const Vec3 tip = limb.transform().TransformPoint({2.0f, 0.0f, 0.0f});
  EXPECT_LT(tip.y, 2.6f);  // well on its way down from level with the joint
  EXPECT_LT(glm::distance(limb.transform().position(), Vec3(0.0f, 4.0f, 0.0f)), 0.05f);
}

TEST_F(Joints, JointWithoutABodyWarnsAndDestroyedPartnerFreesIt) {
  eng::LogCapture log;
  eng::GameObject& loose = Box("Loose", Vec3(0.0f), Vec3(1.0f));
  loose.AddComponent<eng::BallJoint>();
  RunFrames(1);
  EXPECT_TRUE(log.Contains("Joint on 'Loose' needs a Rigidbody on the same object"));

  world().SetGravity(Vec3(0.0f));
  eng::GameObject& hand = Ball("Hand", {0.0f, 10.0f, 0.0f});
  eng::GameObject& arm = Ball("Arm", {1.0f, 10.0f, 0.0f});
  auto& joint = hand.AddComponent<eng::BallJoint>();
  joint.SetConnectedBody(arm.GetComponent<eng::Rigidbody>());
  joint.SetAnchor({0.5f, 0.0f, 0.0f});
  RunFrames(1);
  scene.Destroy(arm);
  RunFrames(1);
  EXPECT_EQ(joint.connectedBody(), nullptr);
  hand.GetComponent<eng::Rigidbody>()->SetVelocity({0.0f, 0.0f, 1.0f});
  RunSeconds(1.0f);
  EXPECT_NEAR(hand.transform().position().z, 1.0f, 0.02f);  // let go, not pinned where the arm was
}

}  // namespace
