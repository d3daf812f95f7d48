/*
 * Holds a polyline's points and, when Collect is called, turns them into ribbon triangles in the
 * frame's dynamic buffers. The points are first brought to world space in world_, BuildRibbon
 * expands them into ribbon_ and ribbonIndices_, and the result is appended to the frame with
 * colours and handed to Submit. The three scratch vectors are members, so their storage is reused
 * from one call to the next.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/frame_builder.h"

namespace eng {

void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(count, 0)), Vec3(0.0f)); }

void LineRenderer::SetPosition(int index, const Vec3& position) {
  if (index < 0 || index >= positionCount()) {
    LogWarning("LineRenderer on " + gameObject().name() + ": point " + std::to_string(index) + " is outside 0.." +
               std::to_string(positionCount() - 1));
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vec3(0.0f);
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vec3> positions) { positions_.assign(positions.begin(), positions.end()); }

void LineRenderer::Collect(FrameBuilder& frame) {
  if (positions_.empty()) return;
  const Transform& t = transform();
  world_.clear();
  if (useWorldSpace) {
    world_.insert(world_.end(), positions_.begin(), positions_.end());
  } else {
    const Mat4& m = t.localToWorldMatrix();
    for (const Vec3& p : positions_) world_.push_back(Vec3(m * Vec4(p, 1.0f)));
  }

  RibbonStyle style;
  style.startWidth = startWidth;
  style.endWidth = endWidth;
  style.cornerVertices = numCornerVertices;
  style.capVertices = numCapVertices;
  // Widths are in world units; a local-space line scales with its object.
  if (!useWorldSpace) {
    const float scale = std::max(std::abs(t.lossyScale().x), std::abs(t.lossyScale().y));
    style.startWidth *= scale;
    style.endWidth *= scale;
  }
  RibbonFacing facing;
  const ViewInfo& view = frame.view();
  if (alignment == LineAlignment::TransformZ) {
    facing.normal = t.forward();
  } else if (view.orthographic) {
    // Under an orthographic camera the lines of sight are parallel, so one normal serves the whole
    // ribbon.
    facing.normal = -view.forward;
  } else {
    facing.towardsEye = true;
    facing.eye = view.eye;
  }
  // BuildRibbon appends, so both outputs must be emptied first.
  ribbon_.clear();
  ribbonIndices_.clear();
  BuildRibbon(world_, style, facing, ribbon_, ribbonIndices_);
  if (ribbonIndices_.empty()) return;

  const Material& m = drawMaterial();
  auto& verts = frame.vertices();
  auto& idx = frame.indices();
  // Taken before anything is appended: ribbon indices count from 0, so with 100 vertices already
  // in the frame, ribbon index 2 becomes 102.
  const auto base = static_cast<uint32_t>(verts.size());
  const uint32_t first = frame.indexMark();
  for (const RibbonVertex& v : ribbon_)
    verts.push_back({v.position, {v.along, 0.5f}, (Lerp(startColor, endColor, v.along) * m.color()).vec4()});
  for (uint32_t i : ribbonIndices_) idx.push_back(base + i);

  DynamicBatch state;
  state.texture = m.mainTexture.get();
  // Opaque is replaced by Alpha so that the alpha of the line's colours takes effect.
  state.blend = m.blend == BlendMode::Opaque ? BlendMode::Alpha : m.blend;
  state.stencil = FrameBuilder::StencilFor(maskInteraction);
  state.depthFade = m.depthFade;
  state.fog = true;
  Vec3 centre(0.0f);
  for (const Vec3& p : world_) centre += p;
  // The division is sound because an empty line returned at the top.
  frame.Submit(first, state, sortingOrder, centre / static_cast<float>(world_.size()));
}

}  // namespace eng
