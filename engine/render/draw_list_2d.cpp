/*
 * Collects 2D triangles in one shared vertex array and one index array, with commands that each
 * cover a range of indices and carry its texture, clip and stencil state. The Add methods get a
 * command from CommandFor that fits the current clip and mask stacks, then append indices and
 * raise its count. A mask is a run of shape commands, repeated as erase commands when it is
 * popped. Batch then reorders commands to join equal state. It renumbers them without updating
 * open masks, so masks must be closed before it runs.
 */
#include "engine/render/draw_list_2d.h"

namespace eng {

void DrawList2D::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  clips_.clear();
  masks_.clear();
  shaping_ = false;
}

DrawCommand2D::Kind DrawList2D::currentKind() const {
  return shaping_ ? DrawCommand2D::Kind::MaskWrite : DrawCommand2D::Kind::Draw;
}

// Call this before appending indices, since a new command starts at the current end of indices_.
// The returned reference holds only until commands_ grows again.
DrawCommand2D& DrawList2D::CommandFor(const Texture* texture) {
  // Plain colour samples white: both batch together.
  if (!texture) texture = Texture::White().get();
  const DrawCommand2D::Kind kind = currentKind();
  const int level = static_cast<int>(masks_.size());
  const bool clipped = !clips_.empty();
  const Rect clip = clipped ? clips_.back() : Rect();
  if (!commands_.empty()) {
    DrawCommand2D& last = commands_.back();
    // The last test keeps a command's indices one unbroken range: it can only be extended while it
    // ends where indices_ ends.
    if (last.kind == kind && last.texture == texture && last.stencilLevel == level && last.clipped == clipped &&
        (!clipped || last.clip == clip) && last.firstIndex + last.indexCount == indices_.size())
      return last;
  }
  DrawCommand2D c;
  c.kind = kind;
  c.texture = texture;
  c.clip = clip;
  c.clipped = clipped;
  c.stencilLevel = level;
  c.firstIndex = static_cast<uint32_t>(indices_.size());
  commands_.push_back(c);
  return commands_.back();
}

void DrawList2D::AddQuad(const Vertex2D (&corners)[4], const Texture* texture) {
  DrawCommand2D& c = CommandFor(texture);
  const auto base = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), corners, corners + 4);
  // Corners must go around the outline, as the two triangles share the diagonal 0-2. With 4
  // vertices already stored, the new indices are 4, 5, 6, 4, 6, 7.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
  c.indexCount += 6;
}

void DrawList2D::AddQuad(const Rect& rect, const Color& color, const Texture* texture, const Rect& uv) {
  const Vertex2D corners[4] = {
      {{rect.xMin(), rect.yMin()}, {uv.xMin(), uv.yMin()}, color},
      {{rect.xMax(), rect.yMin()}, {uv.xMax(), uv.yMin()}, color},
      {{rect.xMax(), rect.yMax()}, {uv.xMax(), uv.yMax()}, color},
      {{rect.xMin(), rect.yMax()}, {uv.xMin(), uv.yMax()}, color},
  };
  AddQuad(corners, texture);
}

void DrawList2D::AddTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, const Texture* texture) {
  DrawCommand2D& cmd = CommandFor(texture);
  const auto base = static_cast<uint32_t>(vertices_.size());
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
  for (uint32_t i = 0; i < 3; ++i) indices_.push_back(base + i);
  cmd.indexCount += 3;
}

void DrawList2D::AddTriangles(std::span<const Vertex2D> vertices, std::span<const uint32_t> indices,
                              const Texture* texture) {
  DrawCommand2D& cmd = CommandFor(texture);
  const auto base = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  uint32_t added = 0;
  // One or two leftover indices at the end are ignored.
  for (size_t i = 0; i + 3 <= indices.size(); i += 3) {
    const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;  // bad index: skip the triangle
    indices_.push_back(base + a);
    indices_.push_back(base + b);
    indices_.push_back(base + c);
    added += 3;
  }
  cmd.indexCount += added;
}

void DrawList2D::PushClipRect(const Rect& rect) {
  // Storing the intersection means a nested clip can narrow the outer one but never widen it, and
  // popping needs no recalculation.
  clips_.push_back(clips_.empty() ? rect : clips_.back().Intersect(rect));
}

void DrawList2D::PopClipRect() {
  if (!clips_.empty()) clips_.pop_back();
}

void DrawList2D::BeginMask() {
  if (shaping_) EndMask();
  // The mask is pushed before its shape is drawn, so the shape of a first mask is recorded at
  // level 1, as is the content that follows EndMask.
  masks_.push_back({commands_.size(), commands_.size()});
  shaping_ = true;
}

void DrawList2D::EndMask() {
  if (!shaping_) return;
  shaping_ = false;
  masks_.back().endCommand = commands_.size();
}

void DrawList2D::PopMask() {
  if (masks_.empty()) return;
  EndMask();
  const OpenMask mask = masks_.back();
  masks_.pop_back();
  const int level = static_cast<int>(masks_.size());
  // Only the shape's commands are repeated, not the content drawn inside. They reuse the same
  // index ranges and carry the level left after the pop, 0 for an outermost mask. Each is copied
  // first because push_back may move commands_.
  for (size_t i = mask.firstCommand; i < mask.endCommand; ++i) {
    DrawCommand2D erase = commands_[i];
    erase.kind = DrawCommand2D::Kind::MaskErase;
    erase.stencilLevel = level;
    commands_.push_back(erase);
  }
}

void DrawList2D::CloseOpenScopes() {
  while (!masks_.empty()) PopMask();
  clips_.clear();
}

Rect DrawList2D::BoundsOf(const DrawCommand2D& c) const {
  if (c.indexCount == 0) return Rect();
  Vec2 lo(vertices_[indices_[c.firstIndex]].position), hi = lo;
  for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
    lo = glm::min(lo, vertices_[indices_[i]].position);
    hi = glm::max(hi, vertices_[indices_[i]].position);
  }
  const Rect r = Rect::MinMax(lo, hi);
  return c.clipped ? r.Intersect(c.clip) : r;
}

void DrawList2D::Batch() {
  const auto sameState = [](const DrawCommand2D& a, const DrawCommand2D& b) {
    return a.kind == b.kind && a.texture == b.texture && a.stencilLevel == b.stencilLevel && a.clipped == b.clipped &&
           (!a.clipped || a.clip == b.clip);
  };
  // Closed on every side: rectangles that only touch are kept apart too.
  const auto meet = [](const Rect& a, const Rect& b) {
    return a.xMin() <= b.xMax() && b.xMin() <= a.xMax() && a.yMin() <= b.yMax() && b.yMin() <= a.yMax();
  };
  batched_.clear();
  next_.assign(commands_.size(), commands_.size());
  for (size_t i = 0; i < commands_.size(); ++i) {
    const DrawCommand2D& c = commands_[i];
    const Rect bounds = BoundsOf(c);
    const bool drawn = c.indexCount > 0;
    Batched* into = nullptr;
    // Searches back from the newest group for one with equal state. Joining it draws this command
    // ahead of the later groups, so the search stops at one whose bounds it meets, and at a mask
    // command, which must keep its place.
    for (size_t g = batched_.size(); c.kind == DrawCommand2D::Kind::Draw && g-- > 0;) {
      const DrawCommand2D& head = commands_[batched_[g].first];
      if (head.kind != DrawCommand2D::Kind::Draw) break;
      if (sameState(head, c)) {
        into = &batched_[g];
        break;
      }
      if (drawn && batched_[g].drawn && meet(batched_[g].bounds, bounds)) break;
    }
    if (!into) {
      batched_.push_back({i, i, bounds, drawn});
      continue;
    }
    // next_ links the commands of a group in their original order; the value commands_.size() ends
    // the chain.
    next_[into->last] = i;
    into->last = i;
    if (drawn)
      into->bounds = into->drawn ? Rect::MinMax(glm::min(into->bounds.min(), bounds.min()), glm::max(into->bounds.max(), bounds.max()))
                                 : bounds;
    into->drawn = into->drawn || drawn;
  }
  if (batched_.size() == commands_.size()) return;
  batchedIndices_.clear();
  batchedCommands_.clear();
  for (const Batched& b : batched_) {
    DrawCommand2D merged = commands_[b.first];
    merged.firstIndex = static_cast<uint32_t>(batchedIndices_.size());
    merged.indexCount = 0;
    // For quads with textures T, U, T where the third doesn't meet the second, the chain 0, 2
    // gives T indices 0 to 11, and U follows from 12.
    for (size_t i = b.first; i < commands_.size(); i = next_[i]) {
      const DrawCommand2D& c = commands_[i];
      batchedIndices_.insert(batchedIndices_.end(), indices_.begin() + c.firstIndex,
                             indices_.begin() + c.firstIndex + c.indexCount);
      merged.indexCount += c.indexCount;
    }
    batchedCommands_.push_back(merged);
  }
  indices_.swap(batchedIndices_);
  commands_.swap(batchedCommands_);
}

// Mask shapes and their erasures are left out, but triangles outside the clip still count.
int DrawList2D::visibleTriangleCount() const {
  int n = 0;
  for (const DrawCommand2D& c : commands_)
    if (c.kind == DrawCommand2D::Kind::Draw) n += static_cast<int>(c.indexCount / 3);
  return n;
}

}  // namespace eng
