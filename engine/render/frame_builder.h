// FrameBuilder: what a Renderer adds its drawing to while the render service builds one camera's
// pass. Opaque meshes are grouped into instanced batches; see-through meshes and dynamic triangles
// (lines, sprites, particles) are ordered by sorting order, then far to near.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/frame.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace eng {

struct ViewInfo {
  Vec3 eye{0.0f};
  Vec3 forward{0.0f, 0.0f, 1.0f};
  Vec3 right{1.0f, 0.0f, 0.0f};
  Vec3 up{0.0f, 1.0f, 0.0f};
  bool orthographic = false;
  Mat4 viewProjection{1.0f};  // meshes wholly outside its clip volume are not drawn
};

class FrameBuilder {
 public:
  const ViewInfo& view() const { return view_; }

  void AddMesh(const Mesh& mesh, const Material& material, const Mat4& model, int sortingOrder = 0);

  // Dynamic triangles: append vertices and absolute indices to these, then Submit the range of
  // indices from `firstIndex` (taken before appending) to the end.
  std::vector<DynamicVertex>& vertices() { return pass_->dynamicVertices; }
  std::vector<uint32_t>& indices() { return scratchIndices_; }
  uint32_t indexMark() const { return static_cast<uint32_t>(scratchIndices_.size()); }
  void Submit(uint32_t firstIndex, const DynamicBatch& state, int sortingOrder, const Vec3& sortPoint);
  // Same, but the triangles shape the sprite mask (stencil only).
  void SubmitMaskShape(uint32_t firstIndex, const Texture* texture, float alphaCutoff);

  // Stencil use of a renderer's mask interaction.
  static StencilUse StencilFor(SpriteMaskInteraction interaction);

 private:
  friend class RenderService;
  struct OpaqueItem {
    const Mesh* mesh;
    Shader shader;
    bool mirrored;
    float depth;  // of the bounding box's centre along the view
    MeshInstance instance;
  };
  struct SortItem {
    int sortingOrder;
    float depth;
    uint32_t sequence;
    bool isMesh;
    uint32_t payload;  // into seeThroughMeshItems_ or dynamicItems_
  };
  struct SeeThroughMesh {
    const Mesh* mesh;
    Shader shader;
    BlendMode blend;
    MeshInstance instance;
  };

  void Begin(CameraPass& pass, const ViewInfo& view);
  void Finish();
  float DepthOf(const Vec3& p) const { return glm::dot(p - view_.eye, view_.forward); }
  // Whether the bounds of `mesh` placed by `model` lie wholly outside one of the view's planes.
  bool OutsideView(const Mesh& mesh, const Mat4& model) const;
  static MeshInstance InstanceOf(const Material& material, const Mat4& model);

  CameraPass* pass_ = nullptr;
  ViewInfo view_;
  Vec4 planes_[6];  // of the view volume, inside where dot(plane, (p, 1)) >= 0
  std::vector<OpaqueItem> opaqueItems_;
  std::vector<float> opaqueNearest_;  // per batch built this pass
  std::vector<uint32_t> opaqueOrder_;
  std::vector<MeshBatch> opaqueBatches_;
  std::vector<SeeThroughMesh> seeThroughMeshItems_;
  std::vector<DynamicBatch> dynamicItems_;  // index ranges into scratchIndices_
  std::vector<DynamicBatch> maskItems_;
  std::vector<SortItem> sortItems_;
  std::vector<uint32_t> scratchIndices_;
};

}  // namespace eng
