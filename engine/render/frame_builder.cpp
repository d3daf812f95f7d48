/*
 * Collects what is to be drawn for one camera and turns it into the pass's ordered batches. Begin
 * binds the pass and empties the working lists, the Add and Submit calls record items, and Finish
 * sorts, merges and writes them out, so calls must come in that order. Dynamic vertices go
 * straight into the pass, while their indices wait in a scratch list until the drawing order is
 * known. Opaque items are grouped freely; see-through ones merge only with neighbours.
 */
#include "engine/render/frame_builder.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace eng {

MeshInstance FrameBuilder::InstanceOf(const Material& m, const Mat4& model) {
  if (m.shader == Shader::Gradient)
    return {model, m.GetColor(Material::kColor1).vec4(), m.GetColor(Material::kColor2).vec4()};
  Vec4 color = m.color().vec4();
  // Stacks the layers into one alpha: each lets 1 - alpha through, so alpha 0.5 with two layers
  // gives 1 - 0.5 * 0.5 = 0.75.
  if (m.layers > 1) color.w = 1.0f - std::pow(1.0f - color.w, static_cast<float>(m.layers));
  return {model, color, m.GetColor(Material::kHColor).vec4()};
}

StencilUse FrameBuilder::StencilFor(SpriteMaskInteraction interaction) {
  switch (interaction) {
    case SpriteMaskInteraction::VisibleInsideMask: return StencilUse::InsideMask;
    case SpriteMaskInteraction::VisibleOutsideMask: return StencilUse::OutsideMask;
    case SpriteMaskInteraction::None: break;
  }
  return StencilUse::None;
}

void FrameBuilder::Begin(CameraPass& pass, const ViewInfo& view) {
  pass_ = &pass;
  view_ = view;
  const Mat4 m = glm::transpose(view.viewProjection);  // rows of the matrix
  for (int i = 0; i < 3; ++i) {
    // A point is inside when x, y and z lie between -w and w in clip space, so each pair of planes
    // is the w row plus and minus one axis row. They stay unnormalised, as only the sign of the
    // distance is tested.
    planes_[2 * i] = m[3] + m[i];
    planes_[2 * i + 1] = m[3] - m[i];
  }
  opaqueItems_.clear();
  seeThroughMeshItems_.clear();
  dynamicItems_.clear();
  maskItems_.clear();
  sortItems_.clear();
  scratchIndices_.clear();
}

bool FrameBuilder::OutsideView(const Mesh& mesh, const Mat4& model) const {
  // The bounding box's centre and half extents in world space (an axis-aligned box round it).
  const Vec3 c = Vec3(model * Vec4((mesh.boundsMin() + mesh.boundsMax()) * 0.5f, 1.0f));
  const Vec3 h = (mesh.boundsMax() - mesh.boundsMin()) * 0.5f;
  const Vec3 e = glm::abs(Vec3(model[0])) * h.x + glm::abs(Vec3(model[1])) * h.y + glm::abs(Vec3(model[2])) * h.z;
  for (const Vec4& p : planes_) {
    const Vec3 n(p);
    // The last term is the box's reach along the normal. With the centre at -3 and a reach of 2
    // the sum is -1, so even the innermost corner is outside. A box beyond a corner of the view
    // but not wholly behind one plane is kept.
    if (glm::dot(n, c) + p.w + glm::dot(glm::abs(n), e) < 0.0f) return true;
  }
  return false;
}

void FrameBuilder::AddMesh(const Mesh& mesh, const Material& material, const Mat4& model, int sortingOrder) {
  if (mesh.indices.empty() || OutsideView(mesh, model)) return;
  const Vec3 centre = Vec3(model * Vec4((mesh.boundsMin() + mesh.boundsMax()) * 0.5f, 1.0f));
  if (material.blend == BlendMode::Opaque) {
    // A negative determinant means the placement flips the winding; such instances need their own
    // batch because the culled side is chosen per batch.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
    opaqueItems_.push_back({&mesh, material.shader, mirrored, DepthOf(centre), InstanceOf(material, model)});
    return;
  }
  sortItems_.push_back({sortingOrder, DepthOf(centre), static_cast<uint32_t>(sortItems_.size()), true,
                        static_cast<uint32_t>(seeThroughMeshItems_.size())});
  seeThroughMeshItems_.push_back({&mesh, material.shader, material.blend, InstanceOf(material, model)});
}

void FrameBuilder::Submit(uint32_t firstIndex, const DynamicBatch& state, int sortingOrder, const Vec3& sortPoint) {
  if (firstIndex >= scratchIndices_.size()) return;
  DynamicBatch item = state;
  item.firstIndex = firstIndex;
  // The range runs to the end of the scratch list, so an item must be submitted before the next
  // one's indices are appended: a mark of 6 with 12 indices gives 6.
  item.indexCount = static_cast<uint32_t>(scratchIndices_.size()) - firstIndex;
  sortItems_.push_back({sortingOrder, DepthOf(sortPoint), static_cast<uint32_t>(sortItems_.size()), false,
                        static_cast<uint32_t>(dynamicItems_.size())});
  dynamicItems_.push_back(item);
}

void FrameBuilder::SubmitMaskShape(uint32_t firstIndex, const Texture* texture, float alphaCutoff) {
  if (firstIndex >= scratchIndices_.size()) return;
  DynamicBatch item;
  item.texture = texture;
  item.alphaCutoff = alphaCutoff;
  item.fog = false;
  item.firstIndex = firstIndex;
  item.indexCount = static_cast<uint32_t>(scratchIndices_.size()) - firstIndex;
  maskItems_.push_back(item);
}

void FrameBuilder::Finish() {
  CameraPass& p = *pass_;
  // Opaque: one instanced batch per mesh, shader and mirroring, nearest first within a batch and
  // the batches by their nearest instance, so that the depth test spares the shading of what lies
  // behind.
  std::sort(opaqueItems_.begin(), opaqueItems_.end(), [](const OpaqueItem& a, const OpaqueItem& b) {
    // Depth is the last key, so items that can share a batch lie together and the first of each
    // run is its nearest.
    return std::tie(a.mesh, a.shader, a.mirrored, a.depth) < std::tie(b.mesh, b.shader, b.mirrored, b.depth);
  });
  const size_t firstBatch = p.opaque.size();
  opaqueNearest_.clear();
  for (const OpaqueItem& item : opaqueItems_) {
    if (p.opaque.size() == firstBatch || p.opaque.back().mesh != item.mesh || p.opaque.back().shader != item.shader ||
        p.opaque.back().mirrored != item.mirrored) {
      p.opaque.push_back(
          {item.mesh, item.shader, BlendMode::Opaque, item.mirrored, static_cast<uint32_t>(p.instances.size()), 0});
      opaqueNearest_.push_back(item.depth);
    }
    p.instances.push_back(item.instance);
    ++p.opaque.back().instanceCount;
  }
  opaqueOrder_.resize(opaqueNearest_.size());
  for (size_t i = 0; i < opaqueOrder_.size(); ++i) opaqueOrder_[i] = static_cast<uint32_t>(i);
  std::stable_sort(opaqueOrder_.begin(), opaqueOrder_.end(),
                   [&](uint32_t a, uint32_t b) { return opaqueNearest_[a] < opaqueNearest_[b]; });
  // Works from a copy, since reordering in place would overwrite batches still to be read. Nearest
  // depths 9, 2, 5 give the order 1, 2, 0; the instances stay put because each batch carries its
  // own firstInstance.
  opaqueBatches_.assign(p.opaque.begin() + static_cast<std::ptrdiff_t>(firstBatch), p.opaque.end());
  for (size_t i = 0; i < opaqueOrder_.size(); ++i) p.opaque[firstBatch + i] = opaqueBatches_[opaqueOrder_[i]];

  // Only the range's start is rebased; the index values already refer to the pass's own vertices.
  const auto copyRange = [&](DynamicBatch item) {
    const uint32_t first = static_cast<uint32_t>(p.dynamicIndices.size());
    p.dynamicIndices.insert(p.dynamicIndices.end(), scratchIndices_.begin() + item.firstIndex,
                            scratchIndices_.begin() + item.firstIndex + item.indexCount);
    item.firstIndex = first;
    return item;
  };
  for (const DynamicBatch& m : maskItems_) p.maskShapes.push_back(copyRange(m));

  // See-through: by sorting order, far to near, then submission order; neighbours that share a
  // state are merged into one draw.
  std::sort(sortItems_.begin(), sortItems_.end(), [](const SortItem& a, const SortItem& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    // Sequence numbers are unique, so items at equal depth still get a fixed order from std::sort,
    // which is not stable.
    return a.sequence < b.sequence;
  });
  for (const SortItem& s : sortItems_) {
    SeeThroughItem* last = p.seeThrough.empty() ? nullptr : &p.seeThrough.back();
    if (s.isMesh) {
      const SeeThroughMesh& m = seeThroughMeshItems_[s.payload];
      MeshBatch* prev = (last && last->isMesh) ? &p.seeThroughMeshes[last->index] : nullptr;
      // The previous batch's instances end where the list ends, so appending one more keeps its
      // range contiguous.
      if (!prev || prev->mesh != m.mesh || prev->shader != m.shader || prev->blend != m.blend) {
        p.seeThrough.push_back({true, static_cast<uint32_t>(p.seeThroughMeshes.size())});
        p.seeThroughMeshes.push_back({m.mesh, m.shader, m.blend, false, static_cast<uint32_t>(p.instances.size()), 0});
        prev = &p.seeThroughMeshes.back();
      }
      p.instances.push_back(m.instance);
      ++prev->instanceCount;
    } else {
      const DynamicBatch& d = dynamicItems_[s.payload];
      DynamicBatch* prev = (last && !last->isMesh) ? &p.dynamicBatches[last->index] : nullptr;
      if (prev && prev->texture == d.texture && prev->blend == d.blend && prev->stencil == d.stencil &&
          prev->fog == d.fog && prev->alphaCutoff == d.alphaCutoff && prev->depthFade == d.depthFade) {
        p.dynamicIndices.insert(p.dynamicIndices.end(), scratchIndices_.begin() + d.firstIndex,
                                scratchIndices_.begin() + d.firstIndex + d.indexCount);
        prev->indexCount += d.indexCount;
      } else {
        p.seeThrough.push_back({false, static_cast<uint32_t>(p.dynamicBatches.size())});
        p.dynamicBatches.push_back(copyRange(d));
      }
    }
  }
  // vertices() dereferences this pointer, so it must not be called again until the next Begin.
  pass_ = nullptr;
}

}  // namespace eng
