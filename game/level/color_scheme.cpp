/*
 * Each byte colour is converted to an engine colour and set as a property of its material, two
 * each for the sky and the buildings and one for each fog layer.
 */
#include "game/level/color_scheme.h"

namespace Tolvik::Level {
namespace {

// An unset material is skipped, so a scheme bound to only some of its materials still colours
// those.
void Write(const std::shared_ptr<eng::Material>& material, int property, const Color32& color) {
  if (material) material->SetColor(property, ToColor(color));
}

}  // namespace

eng::Color ToColor(const Color32& c) { return eng::Color::FromRGBA8(c.r, c.g, c.b, c.a); }

void ColorScheme::ApplyScheme() const {
  Write(skyMaterial, eng::Material::kColor1, skyColor1);
  Write(skyMaterial, eng::Material::kColor2, skyColor2);
  Write(fogMaterial, eng::Material::kColor, fogColor);
  Write(fogMaterial1, eng::Material::kColor, fogColor1);
  Write(buildingsMaterial, eng::Material::kColor, buildingsColor);
  Write(buildingsMaterial, eng::Material::kHColor, highlightColor);
}

}  // namespace Tolvik::Level
