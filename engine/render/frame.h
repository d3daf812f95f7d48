// The backend-independent description of one rendered frame: per camera, instanced mesh batches,
// ordered see-through items, sprite-mask shapes and debug lines, then the screen overlay. The
// render service fills it; a backend draws it (GL) or only counts it (null).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/color.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {

struct MeshInstance {
  Mat4 model;
  Vec4 color;   // _Color (Gradient: _Color1)
  Vec4 color2;  // _HColor (Gradient: _Color2)
};

struct MeshBatch {
  const Mesh* mesh = nullptr;
  Shader shader = Shader::Lit;
  BlendMode blend = BlendMode::Opaque;
  // Opaque batches: the instances' placements mirror (a negative scale), so their faces are wound
  // the other way round on screen.
  bool mirrored = false;
  uint32_t firstInstance = 0;
  uint32_t instanceCount = 0;
};

struct DynamicVertex {
  Vec3 position;
  Vec2 uv;
  Vec4 color;
};

enum class StencilUse { None, InsideMask, OutsideMask };

// Triangles of lines, sprites and particles that share a state.
struct DynamicBatch {
  const Texture* texture = nullptr;  // null: white
  BlendMode blend = BlendMode::Alpha;
  StencilUse stencil = StencilUse::None;
  bool fog = true;
  float alphaCutoff = 0.0f;  // mask shapes: texels at or below it are left out
  float depthFade = 0.0f;    // Material::depthFade; read only where the pass has a depth texture
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct SeeThroughItem {
  bool isMesh = false;
  uint32_t index = 0;  // into seeThroughMeshes or dynamicBatches
};

struct DebugVertex {
  Vec3 position;
  Vec4 color;
};

struct CameraPass {
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Vec3 eye{0.0f};
  CameraClearFlags clear = CameraClearFlags::Skybox;
  Color background;
  Color skyTop, skyBottom;
  Color fogColor;
  bool fog = true;
  float fogStart = 0.0f, fogEnd = 1.0f;
  // The camera asks for its depth (the depth bit of its depth-texture mode): the depth of the
  // opaque meshes is kept in a texture that see-through items read.
  bool depthTexture = false;
  bool orthographic = false;
  float nearClip = 0.3f, farClip = 1000.0f;

  std::vector<MeshInstance> instances;
  std::vector<MeshBatch> opaque;
  std::vector<MeshBatch> seeThroughMeshes;
  std::vector<DynamicVertex> dynamicVertices;
  std::vector<uint32_t> dynamicIndices;
  std::vector<DynamicBatch> maskShapes;     // written into the stencil before the see-through items
  std::vector<DynamicBatch> dynamicBatches;
  std::vector<SeeThroughItem> seeThrough;   // in drawing order
  std::vector<DebugVertex> debugLines;      // two per line

  void Clear();
};

struct Lighting {
  Vec3 sunDirection;
  Color sunColor, skyLight, groundLight;
};

struct FrameData {
  int width = 0;  // the pixels drawn: the screen's at the render scale
  int height = 0;
  int screenWidth = 0;  // the screen's pixels, in which the overlay is laid out
  int screenHeight = 0;
  Lighting lighting;
  std::vector<CameraPass> passes;  // the first passCount are in use
  int passCount = 0;
  const DrawList2D* overlay = nullptr;
};

// Draw calls a backend issues for this frame (the GL backend issues exactly these).
int CountDrawCalls(const FrameData& frame);
// Camera depth textures this frame renders: one per pass whose camera asks for its depth.
int CountDepthTextures(const FrameData& frame);

}  // namespace eng
