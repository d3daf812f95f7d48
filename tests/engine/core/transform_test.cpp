// Transforms: world and local conversions under rotated, scaled parents, and re-parenting.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/scene.h"

namespace {

using eng::Vec3;

// Compares component by component within 1e-4, since rotations and scales leave small rounding
// errors.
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
  // Scale applies first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), turns to
  // (2, 0, 0) and lands at (12, 0, 0).
  child.SetLocalPosition(Vec3(0, 0, 1));
  ExpectNear(child.position(), Vec3(12, 0, 0));  // +Z turned 90 degrees about Y is +X
  ExpectNear(child.forward(), Vec3(1, 0, 0));
  ExpectNear(parent.InverseTransformPoint(child.position()), Vec3(0, 0, 1));
  // A world position goes back through the parent in reverse: (10, 4, 0) less (10, 0, 0) is (0, 4,
  // 0), which the turn about Y leaves alone and the scale of 2 halves.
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
  // Passing false keeps the local (-4, 1, 1), and with a at the origin that is also the new world
  // position.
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

// Moves the crane's arm in Update and reads where the hook hangs in the same frame, before any
// refresh of the scene's placements.
struct Crane : eng::Behaviour {
  eng::Transform* arm = nullptr;
  eng::Transform* hook = nullptr;
  std::vector<Vec3> seen;
  void Update() override {
    arm->SetLocalPosition(arm->localPosition() + Vec3(1, 0, 0));
    seen.push_back(hook->position());
    arm->Rotate(Vec3(0, 90, 0));
    seen.push_back(hook->position());
  }
};

TEST(Transform, ReadAfterAMoveInTheSameFrameSeesTheMove) {
  eng::Scene scene;
  auto& base = scene.CreateObject("base");
  auto& arm = scene.CreateObject("arm", &base.transform()).transform();
  auto& hook = scene.CreateObject("hook", &arm).transform();
  hook.SetLocalPosition(Vec3(0, 0, 2));
  auto& crane = base.AddComponent<Crane>();
  crane.arm = &arm;
  crane.hook = &hook;
  scene.Frame(0.02f);
  scene.Frame(0.02f);
  ASSERT_EQ(crane.seen.size(), 4u);
  ExpectNear(crane.seen[0], Vec3(1, 0, 2));
  ExpectNear(crane.seen[1], Vec3(3, 0, 0));   // +Z turned 90 degrees about Y is +X
  ExpectNear(crane.seen[2], Vec3(4, 0, 0));   // moved on while still turned
  ExpectNear(crane.seen[3], Vec3(2, 0, -2));  // turned round: +Z now faces -Z
  ExpectNear(hook.position(), Vec3(2, 0, -2));
}

// Moves reach descendants in child order, through the links the store keeps: re-parenting
// appends at the end, taking a child out closes the gap, and the old parent no longer carries it.
TEST(Transform, MovesFollowTheHierarchyAsReparented) {
  eng::Scene scene;
  auto& a = scene.CreateObject("a").transform();
  auto& b = scene.CreateObject("b").transform();
  std::vector<eng::Transform*> kids;
  for (int i = 0; i < 4; ++i) kids.push_back(&scene.CreateObject("kid", &a).transform());
  eng::MoveList moves;
  for (uint32_t i = 0; i < 4; ++i) {
    kids[i]->FollowMoves(&moves, i);
    kids[i]->TakeMoved();
  }
  moves.moved.clear();

  kids[1]->SetParent(&b, false);
  kids[0]->SetParent(&b, false);
  for (auto* k : kids) k->TakeMoved();
  moves.moved.clear();
  a.SetPosition(Vec3(0, 1, 0));
  EXPECT_EQ(moves.moved, (std::vector<uint32_t>{2, 3}));
  b.SetPosition(Vec3(5, 0, 0));
  EXPECT_EQ(moves.moved, (std::vector<uint32_t>{2, 3, 1, 0}));
  ExpectNear(kids[0]->position(), Vec3(5, 0, 0));
  ExpectNear(kids[2]->position(), Vec3(0, 1, 0));
  // The last child goes, and one comes back after the one that is now last.
  kids[3]->SetParent(&b, false);
  kids[1]->SetParent(&a, false);
  for (auto* k : kids) k->TakeMoved();
  moves.moved.clear();
  a.SetPosition(Vec3(0, 2, 0));
  EXPECT_EQ(moves.moved, (std::vector<uint32_t>{2, 1}));
  moves.moved.clear();
  b.SetPosition(Vec3(6, 0, 0));
  EXPECT_EQ(moves.moved, (std::vector<uint32_t>{0, 3}));
  for (auto* k : kids) k->TakeMoved();
  moves.moved.clear();

  // Scale comes down to children, and so does a turn once the scale is stretched.
  const unsigned scaleSeen = kids[0]->scaleVersion();
  b.SetLocalScale(Vec3(2));
  EXPECT_NE(kids[0]->scaleVersion(), scaleSeen);
  const unsigned uniformSeen = kids[0]->scaleVersion();
  kids[0]->SetLocalRotation(eng::Euler(Vec3(0, 0, 90)));
  EXPECT_EQ(kids[0]->scaleVersion(), uniformSeen);  // a uniform scale turns with the child
  b.SetLocalScale(Vec3(3, 1, 1));
  const unsigned stretchedSeen = kids[0]->scaleVersion();
  kids[0]->SetLocalRotation(eng::IdentityQuat());
  EXPECT_NE(kids[0]->scaleVersion(), stretchedSeen);
  ExpectNear(kids[0]->lossyScale(), Vec3(3, 1, 1));
  for (auto* k : kids) k->FollowMoves(nullptr, 0);
}

// A destroyed branch gives its slots back; objects made afterwards start fresh in them, hang
// under nothing, and are not moved by the parent the old branch had.
TEST(Transform, ObjectsInReusedSlotsStartFresh) {
  eng::Scene scene;
  auto& keeper = scene.CreateObject("keeper").transform();
  auto& branch = scene.CreateObject("branch", &keeper);
  auto& leaf = scene.CreateObject("leaf", &branch.transform()).transform();
  branch.transform().SetLocalScale(Vec3(3));
  leaf.SetLocalPosition(Vec3(1, 2, 3));
  leaf.SetLocalRotation(eng::Euler(Vec3(0, 45, 0)));
  ExpectNear(leaf.position(), Vec3(3, 6, 9));
  const std::vector<uint32_t> oldSlots{branch.transform().slot(), leaf.slot()};
  scene.Destroy(branch);
  scene.Frame(0.02f);
  EXPECT_EQ(keeper.childCount(), 0);

  std::vector<eng::Transform*> fresh;
  for (int i = 0; i < 2; ++i) fresh.push_back(&scene.CreateObject("fresh").transform());
  std::vector<uint32_t> newSlots{fresh[0]->slot(), fresh[1]->slot()};
  std::sort(newSlots.begin(), newSlots.end());
  std::vector<uint32_t> sortedOld = oldSlots;
  std::sort(sortedOld.begin(), sortedOld.end());
  ASSERT_EQ(newSlots, sortedOld);  // the store reuses them
  eng::MoveList moves;
  for (auto* t : fresh) {
    EXPECT_EQ(t->parent(), nullptr);
    ExpectNear(t->position(), Vec3(0));
    ExpectNear(t->lossyScale(), Vec3(1));
    t->FollowMoves(&moves, 1);
    t->TakeMoved();
  }
  moves.moved.clear();
  keeper.SetPosition(Vec3(10, 0, 0));
  EXPECT_TRUE(moves.moved.empty());
  ExpectNear(fresh[0]->position(), Vec3(0));
  fresh[1]->SetParent(&keeper, false);
  ExpectNear(fresh[1]->position(), Vec3(10, 0, 0));
  for (auto* t : fresh) t->FollowMoves(nullptr, 0);
}

TEST(Transform, EulerRoundTrip) {
  for (const Vec3 e : {Vec3(10, 20, 30), Vec3(0, 270, 0), Vec3(45, 0, 350)}) {
    // Different angles can describe one rotation, so the test compares what both do to a vector,
    // not the angles themselves.
    const Vec3 back = eng::EulerAngles(eng::Euler(e));
    ExpectNear(eng::Euler(back) * Vec3(1, 2, 3), eng::Euler(e) * Vec3(1, 2, 3));
  }
}

}  // namespace
