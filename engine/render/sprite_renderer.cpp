/*
 * Builds each sprite as four corners already moved into world space plus six indices, appended to
 * buffers the whole frame shares. Collect then submits just the index range it added, with the
 * texture, blend, mask and sorting state to draw it.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/frame_builder.h"

namespace eng {

void AppendSpriteQuad(FrameBuilder& frame, const Sprite& sprite, const Mat4& model, const Color& color, bool flipX,
                      bool flipY) {
  const Vec2 size = sprite.worldSize();
  // The pivot lands on the object's origin: 200 x 100 pixels at 100 per unit with a centre pivot
  // spans -1..1 by -0.5..0.5.
  const Vec2 lo = -sprite.pivot() * size;
  const Rect uv = sprite.uvRect();
  const float u0 = flipX ? uv.xMax() : uv.xMin(), u1 = flipX ? uv.xMin() : uv.xMax();
  const float v0 = flipY ? uv.yMax() : uv.yMin(), v1 = flipY ? uv.yMin() : uv.yMax();
  auto& verts = frame.vertices();
  const auto base = static_cast<uint32_t>(verts.size());
  const Vec4 c = color.vec4();
  const auto corner = [&](float x, float y, float u, float v) {
    verts.push_back({Vec3(model * Vec4(lo.x + x * size.x, lo.y + y * size.y, 0.0f, 1.0f)), {u, v}, c});
  };
  corner(0, 0, u0, v0);
  corner(1, 0, u1, v0);
  corner(1, 1, u1, v1);
  corner(0, 1, u0, v1);
  auto& idx = frame.indices();
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + i);
}

void SpriteRenderer::Collect(FrameBuilder& frame) {
  if (!sprite) return;
  const Material& m = drawMaterial();
  const Mat4& model = transform().localToWorldMatrix();
  // Marked before the quad is appended, so the submitted range starts at its first index.
  const uint32_t first = frame.indexMark();
  AppendSpriteQuad(frame, *sprite, model, color * m.color(), flipX, flipY);
  DynamicBatch state;
  state.texture = sprite->texture().get();
  state.blend = m.blend == BlendMode::Opaque ? BlendMode::Alpha : m.blend;
  state.stencil = FrameBuilder::StencilFor(maskInteraction);
  state.depthFade = m.depthFade;
  state.fog = false;
  frame.Submit(first, state, sortingOrder, Vec3(model[3]));
}

}  // namespace eng
