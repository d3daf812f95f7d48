#include "engine/core/transform_store.h"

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
    if ((size_ & kChunkMask) == 0) chunks_.push_back(std::make_unique<TransformSlot[]>(kChunkSize));
    index = size_++;
  }
  TransformSlot& s = (*this)[index];
  s = TransformSlot{};
  s.live = true;
  if (dirtyList_.size() > 2 * static_cast<size_t>(size_) + kChunkSize) Refresh();
  dirtyList_.push_back(index);
  return index;
}

void TransformStore::Remove(uint32_t index) {
  TransformSlot& s = (*this)[index];
  // A branch goes as a whole; its top may still hang under a living parent.
  if (s.parent != TransformSlot::kNone && (*this)[s.parent].live) Unlink(index);
  s.live = false;
  s.dirty = false;
  s.moveList = nullptr;
  free_.push_back(index);
}

void TransformStore::Compute(TransformSlot& s) {
  // Translation times rotation times scale, written out: the rotation's columns scaled.
  Mat4 local = glm::mat4_cast(s.localRotation);
  local[0] *= s.localScale.x;
  local[1] *= s.localScale.y;
  local[2] *= s.localScale.z;
  local[3] = Vec4(s.localPosition, 1.0f);
  const bool uniform = Uniform(s.localScale);
  if (s.parent != TransformSlot::kNone) {
    const TransformSlot& p = World(s.parent);
    s.world = p.world * local;
    s.worldRotation = p.worldRotation * s.localRotation;
    // Under a stretched ancestor the lengths of the world axes turn with the rotation.
    if (p.nonUniform) ++s.scaleVersion;
    s.nonUniform = !uniform || p.nonUniform;
  } else {
    s.world = local;
    s.worldRotation = s.localRotation;
    s.nonUniform = !uniform;
  }
  s.dirty = false;
  ++s.version;
}

void TransformStore::MarkDirty(uint32_t index) {
  // Placements changed and read again outside frames are never refreshed: keep the list short.
  if (dirtyList_.size() > 2 * static_cast<size_t>(size_) + kChunkSize) Refresh();
  Mark(index);
}

void TransformStore::Mark(uint32_t index) {
  TransformSlot& s = (*this)[index];
  if (s.dirty) return;
  s.dirty = true;
  dirtyList_.push_back(index);
  if (s.moveList && !s.queued) {
    s.queued = true;
    s.moveList->moved.push_back(s.moveTag);
  }
  for (uint32_t c = s.firstChild; c != TransformSlot::kNone; c = (*this)[c].nextSibling) Mark(c);
}

void TransformStore::MarkScaleChanged(uint32_t index) {
  TransformSlot& s = (*this)[index];
  ++s.scaleVersion;
  for (uint32_t c = s.firstChild; c != TransformSlot::kNone; c = (*this)[c].nextSibling) MarkScaleChanged(c);
}

void TransformStore::Link(uint32_t child, uint32_t parent) {
  TransformSlot& s = (*this)[child];
  s.parent = parent;
  s.nextSibling = TransformSlot::kNone;
  TransformSlot& p = (*this)[parent];
  if (p.firstChild == TransformSlot::kNone) {
    p.firstChild = child;
    return;
  }
  uint32_t last = p.firstChild;
  while ((*this)[last].nextSibling != TransformSlot::kNone) last = (*this)[last].nextSibling;
  (*this)[last].nextSibling = child;
}

void TransformStore::Unlink(uint32_t child) {
  TransformSlot& s = (*this)[child];
  if (s.parent == TransformSlot::kNone) return;
  TransformSlot& p = (*this)[s.parent];
  if (p.firstChild == child) {
    p.firstChild = s.nextSibling;
  } else {
    uint32_t prev = p.firstChild;
    while ((*this)[prev].nextSibling != child) prev = (*this)[prev].nextSibling;
    (*this)[prev].nextSibling = s.nextSibling;
  }
  s.parent = TransformSlot::kNone;
  s.nextSibling = TransformSlot::kNone;
}

void TransformStore::Refresh() {
  // Marking order puts every parent marked in the same move before its children; a child marked
  // before its parent works the parent out first.
  for (const uint32_t index : dirtyList_) {
    TransformSlot& s = (*this)[index];
    if (s.live && s.dirty) Compute(s);
  }
  dirtyList_.clear();
}

}  // namespace eng
