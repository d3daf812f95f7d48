/*
 * Makes the visible blocks of battle objects: AddSolid stretches a mesh, usually one from
 * SolidShapes, to size and draws it with the material it is given.
 */
#include "game/scene/solid_parts.h"

#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace Tolvik::Level {

const SolidShapes& SolidShapes::Get() {
  // Built on the first call; later calls hand out the same three meshes.
  static const SolidShapes shapes{eng::Mesh::Box(eng::Vec3(1.0f)), eng::Mesh::Sphere(0.5f, 12, 8),
                                  eng::Mesh::Cylinder(0.5f, 1.0f, 12)};
  return shapes;
}

std::shared_ptr<eng::Material> LitMaterial(const eng::Color& color) { return eng::Material::Create(eng::Shader::Lit, color); }

eng::GameObject& AddSolid(eng::Scene& scene, eng::Transform& parent, std::string name, const eng::Vec3& position,
                          const eng::Vec3& size, const std::shared_ptr<eng::Mesh>& mesh,
                          const std::shared_ptr<eng::Material>& material) {
  eng::GameObject& part = scene.CreateObject(std::move(name), &parent);
  part.transform().SetLocalPosition(position);
  // Children inherit this scale, so an eye hung on a titan's loose piece has its offset and size
  // divided by the piece's.
  part.transform().SetLocalScale(size);
  part.AddComponent<eng::MeshRenderer>(mesh, material);
  return part;
}

}  // namespace Tolvik::Level
