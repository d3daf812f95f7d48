#include "game/battle/gun_model.h"

#include <memory>

#include "engine/core/scene.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace GunModel {

void Solidify(eng::GameObject& stroke, eng::LineRenderer& line) {
  if (line.positionCount() == 0) return;
  eng::RibbonStyle style;
  style.startWidth = kWidth;
  style.endWidth = kWidth;
  std::shared_ptr<eng::Mesh> mesh = eng::Mesh::Ribbon(line.positions(), style, eng::Vec3(0.0f, 0.0f, -1.0f), kThickness);
  // Ink is near black; lifted a little so the lit faces of the slab read as a solid.
  const eng::Color ink = eng::Lerp(line.drawMaterial().color() * line.startColor, eng::Color(0.55f, 0.58f, 0.66f), 0.3f);
  eng::GameObject& solid = stroke.scene().CreateObject("Solid", &stroke.transform());
  solid.transform().SetLocalPosition(eng::Vec3(0.0f, 0.0f, kThickness * 0.5f));
  solid.AddComponent<eng::MeshRenderer>(std::move(mesh), eng::Material::Create(eng::Shader::Lit, ink.WithAlpha(1.0f)));
  line.SetEnabled(false);
}

}  // namespace GunModel
