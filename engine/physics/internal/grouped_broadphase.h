#pragma once

#include <utility>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace eng::physics_detail {

// Bullet's two-tree broadphase whose search for new pairs skips two subtrees of the moving tree
// when no group in one is in a mask of the other (the many kinematic pieces of walking bodies,
// close to each other, never meet). It finds the same pairs in the same order and keeps the same
// count of candidates, so the pair list and its cleanup stay as Bullet's own would leave them.
class GroupedBroadphase : public btDbvtBroadphase {
 public:
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;

 private:
  using NodePair = std::pair<const btDbvtNode*, const btDbvtNode*>;

  void Collide(btDispatcher* dispatcher);
  void SettleStillProxies();
  // Walks two subtrees in Bullet's order, offering each overlapping leaf pair to the pair cache.
  // With `skip`, pairs of subtrees whose groups cannot meet are set aside in `skipped_`.
  void Walk(const btDbvtNode* a, const btDbvtNode* b, bool skip);
  // Overlapping leaf pairs under the set-aside subtrees, counted until `enough`.
  int CountSkipped(int enough);
  void Cleanup(btDispatcher* dispatcher);

  std::vector<NodePair> stack_;
  std::vector<NodePair> skipped_;
};

}  // namespace eng::physics_detail
