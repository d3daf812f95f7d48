// Transforms: world and local conversions under rotated, scaled parents, and re-parenting.
#include <gtest/gtest.h>

#include "engine/core/scene.h"

namespace {

using eng::Vec3;

void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldFollowsRotatedScaledParent) {
  eng::Scene scene;
  auto& parent = scene.CreateObject("parent").transform();
  auto& child = scene.CreateObject("child", &parent).transform();
  parent.SetPosition(Vec3(10, 0, 0));
  parent.SetEulerAngles(Vec3(0, 90, 0));
  parent.SetLocalScale(Vec3(2));
  child.SetLocalPosition(Vec3(0, 0, 1));
  ExpectNear(child.position(), Vec3(12, 0, 0));  // +Z turned 90 degrees about Y is +X
  ExpectNear(child.forward(), Vec3(1, 0, 0));
  ExpectNear(parent.InverseTransformPoint(child.position()), Vec3(0, 0, 1));
  child.SetPosition(Vec3(10, 4, 0));
  ExpectNear(child.localPosition(), Vec3(0, 2, 0));
}

TEST(Transform, ReparentingKeepsWorldOrLocalAsAsked) {
  eng::Scene scene;
  auto& a = scene.CreateObject("a").transform();
  auto& b = scene.CreateObject("b").transform();
  auto& c = scene.CreateObject("c").transform();
  b.SetPosition(Vec3(5, 0, 0));
  c.SetPosition(Vec3(1, 1, 1));
  c.SetParent(&b, true);
  ExpectNear(c.position(), Vec3(1, 1, 1));
  ExpectNear(c.localPosition(), Vec3(-4, 1, 1));
  c.SetParent(&a, false);
  ExpectNear(c.position(), Vec3(-4, 1, 1));
  EXPECT_EQ(b.childCount(), 0);
  a.SetParent(&c);  // a cycle is refused
  EXPECT_EQ(a.parent(), nullptr);
}

// Moving an ancestor again before anyone looked still shows at every depth: in the world
// placement, in the version, and on the list of a service that follows a descendant, once.
TEST(Transform, RepeatedMovesReachEveryDescendantAndItsFollower) {
  eng::Scene scene;
  auto& root = scene.CreateObject("root").transform();
  auto& mid = scene.CreateObject("mid", &root).transform();
  auto& leaf = scene.CreateObject("leaf", &mid).transform();
  leaf.SetLocalPosition(Vec3(0, 0, 1));
  eng::MoveList moves;
  const uint32_t tag = 7;
  leaf.FollowMoves(&moves, tag);
  ASSERT_EQ(moves.moved.size(), 1u);  // not yet worked out: counts as moved
  leaf.TakeMoved();
  moves.moved.clear();
  const unsigned seen = leaf.version();
  const unsigned midSeen = mid.version();

  root.SetPosition(Vec3(1, 0, 0));
  root.SetPosition(Vec3(2, 0, 0));  // the second move finds everything marked already
  mid.SetLocalPosition(Vec3(0, 3, 0));
  EXPECT_EQ(moves.moved, std::vector<uint32_t>{tag});
  EXPECT_NE(leaf.version(), seen);
  EXPECT_NE(mid.version(), midSeen);
  ExpectNear(leaf.position(), Vec3(2, 3, 1));

  // Taken off the list while marked and not looked at, the leaf is put back by the next move of
  // any ancestor.
  root.SetPosition(Vec3(4, 0, 0));
  leaf.TakeMoved();
  moves.moved.clear();
  root.SetPosition(Vec3(5, 0, 0));
  EXPECT_EQ(moves.moved, std::vector<uint32_t>{tag});
  ExpectNear(leaf.position(), Vec3(5, 3, 1));
  const unsigned looked = leaf.version();
  EXPECT_EQ(leaf.version(), looked);  // looking again without a move changes nothing

  // Re-parented while marked, under a parent that was already worked out.
  auto& other = scene.CreateObject("other").transform();
  other.SetPosition(Vec3(0, 0, 10));
  ExpectNear(other.position(), Vec3(0, 0, 10));
  root.SetPosition(Vec3(6, 0, 0));
  mid.SetParent(&other, false);
  ExpectNear(leaf.position(), Vec3(0, 3, 11));
  leaf.FollowMoves(nullptr, 0);
}

TEST(Transform, EulerRoundTrip) {
  for (const Vec3 e : {Vec3(10, 20, 30), Vec3(0, 270, 0), Vec3(45, 0, 350)}) {
    const Vec3 back = eng::EulerAngles(eng::Euler(e));
    ExpectNear(eng::Euler(back) * Vec3(1, 2, 3), eng::Euler(e) * Vec3(1, 2, 3));
  }
}

}  // namespace
