// MeshRenderer: draws a mesh with its object's transform and material. Opaque meshes that share a
// mesh and a shader are drawn together as one instanced batch, whatever their colours.
#pragma once
#include <memory>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace eng {

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat = nullptr) : mesh(std::move(m)) {
    sharedMaterial = std::move(mat);
  }

  std::shared_ptr<Mesh> mesh;

  void Collect(FrameBuilder& frame) override;
};

}  // namespace eng
