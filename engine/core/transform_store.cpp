/*
 * Hands out slots, links them into a tree and works out world placements lazily. A change only
 * marks the slot and its descendants dirty and lists the followed ones; the next World call
 * computes the slot after its dirty ancestors. This rests on a clean slot having no dirty
 * ancestor, so callers of Attach and Detach must mark the child themselves.
 */
#include "engine/core/transform_store.h"

#include <algorithm>

namespace eng {

namespace {
bool Uniform(const Vec3& s) { return s.x == s.y && s.y == s.z; }
}  // namespace

uint32_t TransformStore::Add() {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    // A new chunk is due when size_ reaches a multiple of 1024: index 1024 becomes place 0 of the
    // second chunk.
    if ((size_ & kChunkMask) == 0) {
      chunks_.push_back(std::make_unique<TransformSlot[]>(kChunkSize));
      links_.push_back(std::make_unique<TransformLink[]>(kChunkSize));
    }
    index = size_++;
  }
  (*this)[index] = TransformSlot{};
  TransformLink& l = Link(index);
  l = TransformLink{};
  l.live = true;
  return index;
}

// The children's links still name this slot afterwards, so they must be removed too before Add
// hands the index out again.
void TransformStore::Remove(uint32_t index) {
  TransformLink& l = Link(index);
  // A branch goes as a whole; its top may still hang under a living parent.
  if (l.parent != TransformLink::kNone && Link(l.parent).live) Detach(index);
  l.live = false;
  l.dirty = false;
  l.moveList = nullptr;
  free_.push_back(index);
}

void TransformStore::Compute(uint32_t index) {
  TransformSlot& s = (*this)[index];
  TransformLink& l = Link(index);
  // Translation times rotation times scale, written out: the rotation's columns scaled.
  Mat4 local = glm::mat4_cast(s.localRotation);
  local[0] *= s.localScale.x;
  local[1] *= s.localScale.y;
  local[2] *= s.localScale.z;
  local[3] = Vec4(s.localPosition, 1.0f);
  const bool uniform = Uniform(s.localScale);
  if (l.parent != TransformLink::kNone) {
    const TransformSlot& p = World(l.parent);
    // Read after World, which may have just recomputed the parent and this flag with it. Under a
    // parent scaled (2, 1, 1), turning a child 90 degrees about z shrinks its world x axis from 2
    // to 1.
    const bool parentNonUniform = link(l.parent).nonUniform;
    s.world = p.world * local;
    s.worldRotation = p.worldRotation * s.localRotation;
    // Under a stretched ancestor the lengths of the world axes turn with the rotation.
    if (parentNonUniform) ++s.scaleVersion;
    l.nonUniform = !uniform || parentNonUniform;
  } else {
    s.world = local;
    s.worldRotation = s.localRotation;
    l.nonUniform = !uniform;
  }
  // By now World has cleaned every ancestor, so no clean slot is left below a dirty one.
  l.dirty = false;
  ++s.version;
}

void TransformStore::MarkDirty(uint32_t index) {
  TransformLink& l = Link(index);
  if (l.dirty) return;
  l.dirty = true;
  // queued outlives dirty: a slot worked out and moved again before TakeMoved is still on the list
  // and must not be added twice.
  if (l.moveList && !l.queued) {
    l.queued = true;
    l.moveList->moved.push_back(l.moveTag);
  }
  for (uint32_t c = l.firstChild; c != TransformLink::kNone; c = Link(c).nextSibling) MarkDirty(c);
}

// Unlike MarkDirty this has no early stop, so each call walks the whole branch.
void TransformStore::MarkScaleChanged(uint32_t index) {
  ++(*this)[index].scaleVersion;
  for (uint32_t c = Link(index).firstChild; c != TransformLink::kNone; c = Link(c).nextSibling) MarkScaleChanged(c);
}

// The child must hang nowhere yet, as its old links are overwritten without being unhooked.
void TransformStore::Attach(uint32_t child, uint32_t parent) {
  TransformLink& l = Link(child);
  l.parent = parent;
  l.nextSibling = TransformLink::kNone;
  TransformLink& p = Link(parent);
  if (p.firstChild == TransformLink::kNone)
    p.firstChild = child;
  else
    Link(p.lastChild).nextSibling = child;
  p.lastChild = child;
}

void TransformStore::Detach(uint32_t child) {
  TransformLink& l = Link(child);
  if (l.parent == TransformLink::kNone) return;
  TransformLink& p = Link(l.parent);
  // Links run forward only, so the previous sibling has to be searched for. It stays kNone for a
  // first child, which also empties lastChild when that was the only one.
  uint32_t prev = TransformLink::kNone;
  if (p.firstChild == child) {
    p.firstChild = l.nextSibling;
  } else {
    prev = p.firstChild;
    while (Link(prev).nextSibling != child) prev = Link(prev).nextSibling;
    Link(prev).nextSibling = l.nextSibling;
  }
  if (p.lastChild == child) p.lastChild = prev;
  l.parent = TransformLink::kNone;
  l.nextSibling = TransformLink::kNone;
}

void TransformStore::Follow(uint32_t index, MoveList* list, uint32_t tag) {
  TransformLink& l = Link(index);
  // Leaving a list drops the pending tag, so the old service does not find a record it no longer
  // follows.
  if (l.moveList && l.queued && list != l.moveList) {
    auto& moved = l.moveList->moved;
    moved.erase(std::remove(moved.begin(), moved.end(), l.moveTag), moved.end());
    l.queued = false;
  }
  l.moveList = list;
  l.moveTag = list ? tag : 0;
  // A slot that has not been worked out since its last change counts as moved.
  if (l.moveList && l.dirty && !l.queued) {
    l.queued = true;
    l.moveList->moved.push_back(tag);
  }
}

}  // namespace eng
