// Where a scene keeps the placements of its transforms: local values and world matrix side by
// side in slots, with the hierarchy links and marks in a parallel array of small records, so
// marking a moved hierarchy, working out world matrices and the services that copy placements
// read neighbouring memory instead of chasing objects.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// Transforms that changed since a service last looked, each listed once by the tag the service
// gave it.
struct MoveList {
  std::vector<uint32_t> moved;
};

// A placement: two cache lines.
struct alignas(64) TransformSlot {
  Mat4 world{1.0f};
  Quat worldRotation = IdentityQuat();  // kept with world
  Vec3 localPosition{0.0f};
  unsigned version = 0;  // bumped when the world placement is worked out after a change
  Quat localRotation = IdentityQuat();
  Vec3 localScale{1.0f};
  // Changes whenever the lengths of the world axes may have changed.
  unsigned scaleVersion = 0;
};

// Where a slot hangs and how it is marked: what marking a moved hierarchy walks, two to a cache
// line.
struct alignas(32) TransformLink {
  static constexpr uint32_t kNone = ~0u;
  MoveList* moveList = nullptr;
  uint32_t moveTag = 0;
  uint32_t parent = kNone;
  uint32_t firstChild = kNone;
  uint32_t lastChild = kNone;
  uint32_t nextSibling = kNone;  // children are linked in the order of Transform::children()
  // A dirty slot has only dirty descendants, and every followed one among them is on its list:
  // marking stops at the first slot that is dirty already.
  bool dirty = true;
  bool queued = false;
  bool nonUniform = false;  // this slot or an ancestor has a non-uniform local scale
  bool live = false;
};
static_assert(sizeof(TransformLink) == 32 && sizeof(TransformSlot) == 128, "records sized to cache lines");

class TransformStore {
 public:
  TransformStore() = default;
  TransformStore(const TransformStore&) = delete;
  TransformStore& operator=(const TransformStore&) = delete;

  uint32_t Add();
  void Remove(uint32_t index);

  // The slot as it stands, possibly not worked out since its last change.
  TransformSlot& operator[](uint32_t index) { return chunks_[index >> kChunkBits][index & kChunkMask]; }
  const TransformSlot& operator[](uint32_t index) const { return chunks_[index >> kChunkBits][index & kChunkMask]; }
  const TransformLink& link(uint32_t index) const { return links_[index >> kChunkBits][index & kChunkMask]; }

  // The slot's world placement, worked out first when it changed (and its ancestors with it).
  const TransformSlot& World(uint32_t index) {
    if (Link(index).dirty) Compute(index);
    return (*this)[index];
  }
  // Marks the slot and its descendants changed, stopping at any marked already; each followed one
  // goes on its list.
  void MarkDirty(uint32_t index);
  // The slot and every descendant may have a new world scale.
  void MarkScaleChanged(uint32_t index);
  // Hangs `child` under `parent` as its last child, or takes it from under its parent.
  void Attach(uint32_t child, uint32_t parent);
  void Detach(uint32_t child);
  // Every change of the slot or of an ancestor puts `tag` on `list`, once until TakeMoved; a null
  // list stops that (and takes the tag off the list it was on).
  void Follow(uint32_t index, MoveList* list, uint32_t tag);
  // Off its list, to be put on it again by the next change; the world placement is worked out.
  void TakeMoved(uint32_t index) {
    TransformLink& l = Link(index);
    l.queued = false;
    if (l.dirty) Compute(index);
  }

 private:
  static constexpr uint32_t kChunkBits = 10;
  static constexpr uint32_t kChunkSize = 1u << kChunkBits;
  static constexpr uint32_t kChunkMask = kChunkSize - 1;
  TransformLink& Link(uint32_t index) { return links_[index >> kChunkBits][index & kChunkMask]; }
  void Compute(uint32_t index);

  // Fixed-size chunks: slots never move, so references to their values stay good.
  std::vector<std::unique_ptr<TransformSlot[]>> chunks_;
  std::vector<std::unique_ptr<TransformLink[]>> links_;
  uint32_t size_ = 0;
  std::vector<uint32_t> free_;
};

}  // namespace eng
