/*
 * Empties a camera pass's lists for refilling, and adds up the draw calls and depth textures a
 * filled frame calls for, without touching a graphics API.
 */
#include "engine/render/frame.h"

namespace eng {

// Only the lists are emptied; camera settings such as the view, clear flags and fog keep their
// values.
void CameraPass::Clear() {
  instances.clear();
  opaque.clear();
  seeThroughMeshes.clear();
  dynamicVertices.clear();
  dynamicIndices.clear();
  maskShapes.clear();
  dynamicBatches.clear();
  seeThrough.clear();
  debugLines.clear();
}

int CountDrawCalls(const FrameData& frame) {
  int calls = 0;
  for (int i = 0; i < frame.passCount; ++i) {
    const CameraPass& p = frame.passes[static_cast<size_t>(i)];
    if (p.clear == CameraClearFlags::Skybox) ++calls;
    calls += static_cast<int>(p.opaque.size() + p.maskShapes.size() + p.seeThrough.size());
    if (!p.debugLines.empty()) ++calls;
  }
  if (frame.overlay) calls += static_cast<int>(frame.overlay->commands().size());
  return calls;
}

int CountDepthTextures(const FrameData& frame) {
  int textures = 0;
  for (int i = 0; i < frame.passCount; ++i) textures += frame.passes[static_cast<size_t>(i)].depthTexture ? 1 : 0;
  return textures;
}

}  // namespace eng
