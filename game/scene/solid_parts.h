// Flat-shaded solid parts the battle's templates are assembled from: a unit shape scaled to size
// under a parent, sharing meshes and materials.
#pragma once
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/color.h"

namespace eng {
class Material;
class Mesh;
class Scene;
}  // namespace eng

namespace Tolvik::Level {

// The shared unit shapes (box 1 x 1 x 1, sphere 1 across, cylinder 1 across and 1 tall).
struct SolidShapes {
  std::shared_ptr<eng::Mesh> box, sphere, cylinder;
  static const SolidShapes& Get();
};

std::shared_ptr<eng::Material> LitMaterial(const eng::Color& color);

// A child object showing `mesh` scaled to `size` at `position` in the parent's space.
eng::GameObject& AddSolid(eng::Scene& scene, eng::Transform& parent, std::string name, const eng::Vec3& position,
                          const eng::Vec3& size, const std::shared_ptr<eng::Mesh>& mesh,
                          const std::shared_ptr<eng::Material>& material);

}  // namespace Tolvik::Level
