#include "engine/physics/internal/grouped_broadphase.h"

#include <algorithm>
#include <cstring>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace eng::physics_detail {

namespace {

// A node's groups and masks (each the union over its leaves) ride in the fourth lanes of its
// bounds, which the tree never reads; they are written afresh before every search.
void SetTag(btDbvtNode& node, int groups, int masks) {
  std::memcpy(&node.volume.tMins().m_floats[3], &groups, sizeof groups);
  std::memcpy(&node.volume.tMaxs().m_floats[3], &masks, sizeof masks);
}
int Groups(const btDbvtNode& node) {
  int v;
  std::memcpy(&v, &node.volume.Mins().m_floats[3], sizeof v);
  return v;
}
int Masks(const btDbvtNode& node) {
  int v;
  std::memcpy(&v, &node.volume.Maxs().m_floats[3], sizeof v);
  return v;
}

void Tag(btDbvtNode* node) {
  if (node->isleaf()) {
    const auto* proxy = static_cast<const btDbvtProxy*>(node->data);
    SetTag(*node, proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
    return;
  }
  Tag(node->childs[0]);
  Tag(node->childs[1]);
  SetTag(*node, Groups(*node->childs[0]) | Groups(*node->childs[1]),
         Masks(*node->childs[0]) | Masks(*node->childs[1]));
}

// No leaf under `a` can pair with a leaf under `b`.
bool CannotMeet(const btDbvtNode* a, const btDbvtNode* b) {
  return (Groups(*a) & Masks(*b)) == 0 || (Groups(*b) & Masks(*a)) == 0;
}

void MoveToList(btDbvtProxy* item, btDbvtProxy*& from, btDbvtProxy*& to) {
  if (item->links[0]) item->links[0]->links[1] = item->links[1];
  else from = item->links[1];
  if (item->links[1]) item->links[1]->links[0] = item->links[0];
  item->links[0] = nullptr;
  item->links[1] = to;
  if (to) to->links[0] = item;
  to = item;
}

// Pushes the children pairs of an overlapping (a, b) in the order Bullet's tree walk does, and
// returns false for two leaves.
template <class Push>
bool Expand(const btDbvtNode* a, const btDbvtNode* b, Push push) {
  if (a == b) {
    if (a->isinternal()) {
      push(a->childs[0], a->childs[0]);
      push(a->childs[1], a->childs[1]);
      push(a->childs[0], a->childs[1]);
    }
    return true;
  }
  if (!Intersect(a->volume, b->volume)) return true;
  if (a->isinternal() && b->isinternal()) {
    push(a->childs[0], b->childs[0]);
    push(a->childs[1], b->childs[0]);
    push(a->childs[0], b->childs[1]);
    push(a->childs[1], b->childs[1]);
  } else if (a->isinternal()) {
    push(a->childs[0], b);
    push(a->childs[1], b);
  } else if (b->isinternal()) {
    push(a, b->childs[0]);
    push(a, b->childs[1]);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void GroupedBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  Collide(dispatcher);
  performDeferredRemoval(dispatcher);
}

void GroupedBroadphase::Collide(btDispatcher* dispatcher) {
  m_sets[0].optimizeIncremental(1 + (m_sets[0].m_leaves * m_dupdates) / 100);
  if (m_fixedleft) {
    const int count = 1 + (m_sets[1].m_leaves * m_fupdates) / 100;
    m_sets[1].optimizeIncremental(count);
    m_fixedleft = std::max(0, m_fixedleft - count);
  }
  SettleStillProxies();
  if (m_deferedcollide) {
    Walk(m_sets[0].m_root, m_sets[1].m_root, false);
    skipped_.clear();
    if (m_sets[0].m_root) Tag(m_sets[0].m_root);
    Walk(m_sets[0].m_root, m_sets[0].m_root, true);
  }
  if (m_needcleanup) Cleanup(dispatcher);
  ++m_pid;
  m_newpairs = 1;
  m_needcleanup = false;
  m_updates_ratio = m_updates_call > 0 ? m_updates_done / btScalar(m_updates_call) : 0;
  m_updates_done /= 2;
  m_updates_call /= 2;
}

// Proxies that did not move for a whole round of stages go to the tree of still things.
void GroupedBroadphase::SettleStillProxies() {
  m_stageCurrent = (m_stageCurrent + 1) % STAGECOUNT;
  btDbvtProxy* current = m_stageRoots[m_stageCurrent];
  if (!current) return;
  do {
    btDbvtProxy* next = current->links[1];
    MoveToList(current, m_stageRoots[current->stage], m_stageRoots[STAGECOUNT]);
    m_sets[0].remove(current->leaf);
    ATTRIBUTE_ALIGNED16(btDbvtVolume)
    bounds = btDbvtVolume::FromMM(current->m_aabbMin, current->m_aabbMax);
    current->leaf = m_sets[1].insert(bounds, current);
    current->stage = STAGECOUNT;
    current = next;
  } while (current);
  m_fixedleft = m_sets[1].m_leaves;
  m_needcleanup = true;
}

void GroupedBroadphase::Walk(const btDbvtNode* a, const btDbvtNode* b, bool skip) {
  if (!a || !b) return;
  stack_.clear();
  stack_.emplace_back(a, b);
  const auto push = [this](const btDbvtNode* x, const btDbvtNode* y) { stack_.emplace_back(x, y); };
  while (!stack_.empty()) {
    const NodePair p = stack_.back();
    stack_.pop_back();
    if (skip && CannotMeet(p.first, p.second)) {
      skipped_.push_back(p);
      continue;
    }
    if (Expand(p.first, p.second, push)) continue;
    m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(p.first->data),
                                    static_cast<btDbvtProxy*>(p.second->data));
    ++m_newpairs;
  }
}

int GroupedBroadphase::CountSkipped(int enough) {
  int count = 0;
  const auto push = [this](const btDbvtNode* x, const btDbvtNode* y) { stack_.emplace_back(x, y); };
  for (const NodePair& s : skipped_) {
    stack_.clear();
    stack_.push_back(s);
    while (!stack_.empty()) {
      const NodePair p = stack_.back();
      stack_.pop_back();
      if (!Expand(p.first, p.second, push) && ++count >= enough) return count;
    }
  }
  return count;
}

// Drops pairs whose bounds parted, looking at a share of the pair list each step (at least as
// many as candidates were offered), round the list from where the last look stopped.
void GroupedBroadphase::Cleanup(btDispatcher* dispatcher) {
  btBroadphasePairArray& pairs = m_paircache->getOverlappingPairArray();
  if (pairs.size() == 0) return;
  const int share = (pairs.size() * m_cupdates) / 100;
  int offered = m_newpairs;
  if (std::max(offered, share) < pairs.size()) offered += CountSkipped(pairs.size() - offered);
  int ni = std::min(pairs.size(), std::max(offered, share));
  for (int i = 0; i < ni; ++i) {
    btBroadphasePair& p = pairs[(m_cid + i) % pairs.size()];
    auto* pa = static_cast<btDbvtProxy*>(p.m_pProxy0);
    auto* pb = static_cast<btDbvtProxy*>(p.m_pProxy1);
    if (!Intersect(pa->leaf->volume, pb->leaf->volume)) {
      m_paircache->removeOverlappingPair(pa, pb, dispatcher);
      --ni;
      --i;
    }
  }
  m_cid = pairs.size() > 0 ? (m_cid + ni) % pairs.size() : 0;
}

}  // namespace eng::physics_detail
