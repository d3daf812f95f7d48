/*
 * Passes a mesh, its material, world matrix and sorting order to the frame builder; no mesh draws
 * nothing.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/frame_builder.h"

namespace eng {

void MeshRenderer::Collect(FrameBuilder& frame) {
  if (!mesh) return;
  frame.AddMesh(*mesh, drawMaterial(), transform().localToWorldMatrix(), sortingOrder);
}

}  // namespace eng
