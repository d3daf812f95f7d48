#include "game/level/color_scheme.h"

namespace Tolvik::Level {
namespace {

void Write(const std::shared_ptr<eng::Material>& material, int property, const Color32& color) {
  if (material) material->SetColor(property, ToColor(color));
}

// The scheme's fog colours are written for mist seen through twice, as through both faces of a
// thin box; the haze is one sheet, so it takes the cover of two layers of that alpha.
void WriteHaze(const std::shared_ptr<eng::Material>& material, const Color32& color) {
  if (!material) return;
  eng::Color c = ToColor(color);
  c.a = 1.0f - (1.0f - c.a) * (1.0f - c.a);
  material->SetColor(eng::Material::kColor, c);
}

}  // namespace

eng::Color ToColor(const Color32& c) { return eng::Color::FromRGBA8(c.r, c.g, c.b, c.a); }

void ColorScheme::ApplyScheme() const {
  Write(skyMaterial, eng::Material::kColor1, skyColor1);
  Write(skyMaterial, eng::Material::kColor2, skyColor2);
  WriteHaze(fogMaterial, fogColor);
  WriteHaze(fogMaterial1, fogColor1);
  Write(buildingsMaterial, eng::Material::kColor, buildingsColor);
  Write(buildingsMaterial, eng::Material::kHColor, highlightColor);
}

}  // namespace Tolvik::Level
