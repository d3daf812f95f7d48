// The grouped broadphase keeps the pair list exactly as Bullet's own broadphase keeps it: the same
// pairs in the same order after every step, through crowds of kinematic pieces that skip each
// other, debris among them, proxies settling into the still tree, teleports, removals and adds.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/physics/internal/grouped_broadphase.h"
#include "engine/physics/internal/world_impl.h"

namespace {

using namespace eng::physics_detail;

struct Thing {
  int group;
  btVector3 centre, half;
  bool moves;
  btBroadphaseProxy* ours = nullptr;
  btBroadphaseProxy* theirs = nullptr;
};

class SideBySide {
 public:
  SideBySide() {
    ours_.m_deferedcollide = true;
    theirs_.m_deferedcollide = true;
  }
  void Add(Thing& t) {
    const btVector3 low = t.centre - t.half, high = t.centre + t.half;
    t.ours = ours_.createProxy(low, high, 0, &t, t.group, MaskOf(t.group), nullptr);
    t.theirs = theirs_.createProxy(low, high, 0, &t, t.group, MaskOf(t.group), nullptr);
  }
  void Move(Thing& t) {
    ours_.setAabb(t.ours, t.centre - t.half, t.centre + t.half, nullptr);
    theirs_.setAabb(t.theirs, t.centre - t.half, t.centre + t.half, nullptr);
  }
  void Remove(Thing& t) {
    ours_.destroyProxy(t.ours, nullptr);
    theirs_.destroyProxy(t.theirs, nullptr);
  }
  void Step() {
    ours_.calculateOverlappingPairs(nullptr);
    theirs_.calculateOverlappingPairs(nullptr);
  }
  // Both pair lists as (owner, owner) in list order, and where each cleanup will look next.
  static std::vector<std::pair<void*, void*>> Pairs(btDbvtBroadphase& b) {
    std::vector<std::pair<void*, void*>> out;
    const btBroadphasePairArray& pairs = b.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i)
      out.emplace_back(pairs[i].m_pProxy0->m_clientObject, pairs[i].m_pProxy1->m_clientObject);
    return out;
  }
  void ExpectSame(int step) {
    ASSERT_EQ(Pairs(ours_), Pairs(theirs_)) << "after step " << step;
    ASSERT_EQ(ours_.m_cid, theirs_.m_cid) << "after step " << step;
    ASSERT_EQ(ours_.m_sets[1].m_leaves, theirs_.m_sets[1].m_leaves) << "after step " << step;
  }
  size_t PairCount() { return Pairs(theirs_).size(); }
  bool CleanedPart() const { return theirs_.m_cid != 0; }

 private:
  GroupedBroadphase ours_;
  btDbvtBroadphase theirs_;
};

// Walkers of a dozen pieces each crowd together; debris falls through them, triggers ride on
// some walkers, a floor and buildings stand still. Every step compares both broadphases.
TEST(GroupedBroadphase, KeepsBulletsPairsAndOrderThroughACrowd) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::vector<std::unique_ptr<Thing>> things;
  SideBySide both;
  const auto make = [&](int group, btVector3 centre, btVector3 half, bool moves) {
    things.push_back(std::make_unique<Thing>(Thing{group, centre, half, moves}));
    both.Add(*things.back());
  };
  make(kStatic, {0, -0.5f, 0}, {40, 0.5f, 40}, false);
  for (int b = 0; b < 6; ++b) make(kStatic, {unit(rng) * 30, 3, unit(rng) * 30}, {2, 3, 2}, false);
  for (int w = 0; w < 24; ++w) {
    const btVector3 at(unit(rng) * 8, 0, unit(rng) * 8);
    for (int p = 0; p < 12; ++p)
      make(kKinematic, at + btVector3(unit(rng) * 0.6f, 0.3f + 0.25f * p, unit(rng) * 0.6f),
           {0.35f, 0.3f, 0.35f}, true);
    if (w % 5 == 0) make(kTriggerBody, at + btVector3(0, 1.5f, 0), {1.2f, 1.5f, 1.2f}, true);
  }
  make(kTriggerStatic, {4, 1, 4}, {3, 1, 3}, false);
  // Debris at rest on the floor keeps pairs that no search offers again, so as the crowd thins
  // the cleanup looks at only part of the list each step.
  for (int d = 0; d < 200; ++d)
    make(kDynamic, {unit(rng) * 35, 0.1f, unit(rng) * 35}, {0.2f, 0.2f, 0.2f}, false);
  for (int d = 0; d < 30; ++d)
    make(kDynamic, {unit(rng) * 10, 1 + 3 * (unit(rng) + 1), unit(rng) * 10}, {0.2f, 0.2f, 0.2f}, true);

  size_t mostPairs = 0;
  bool cleanedPart = false;
  for (int step = 0; step < 400; ++step) {
    for (auto& t : things) {
      if (!t->moves) continue;
      // Now and then a piece stands still for a while (and settles into the still tree) or
      // jumps far (a teleport).
      if ((step / 25 + (&t - &things[0])) % 7 == 0) continue;
      if (rng() % 997 == 0)
        t->centre = btVector3(unit(rng) * 20, 1, unit(rng) * 20);
      else
        t->centre += btVector3(unit(rng) * 0.08f, t->group == kDynamic ? -0.02f : 0.0f,
                               unit(rng) * 0.08f + 0.01f);
      both.Move(*t);
    }
    if (step % 20 == 13) {  // a walker's pieces are dropped and a new piece of debris appears
      int dropped = 0;
      for (auto it = things.begin(); it != things.end() && dropped < 12;) {
        if ((*it)->group != kKinematic) {
          ++it;
          continue;
        }
        both.Remove(**it);
        it = things.erase(it);
        ++dropped;
      }
      make(kDynamic, {unit(rng) * 6, 2, unit(rng) * 6}, {0.5f, 0.5f, 0.5f}, true);
    }
    both.Step();
    both.ExpectSame(step);
    mostPairs = std::max(mostPairs, both.PairCount());
    cleanedPart = cleanedPart || both.CleanedPart();
  }
  EXPECT_GT(mostPairs, 30u);  // the scene does make pairs to compare
  EXPECT_TRUE(cleanedPart);
  for (auto& t : things) both.Remove(*t);
}

}  // namespace
