/*
 * Stores a material's colours and floats under integer ids shared by the whole program. Names
 * become ids through one growing table. The four colours the shaders read sit in a fixed array,
 * while other properties live in short lists searched from the front.
 */
#include "engine/render/material.h"

#include <string>

namespace eng {

namespace {
// The order must match kColor, kColor1, kColor2 and kHColor, since a name's position is its id.
// Entries are only added at the end, which keeps ids already handed out valid.
std::vector<std::string>& PropertyNames() {
  static std::vector<std::string> names{"_Color", "_Color1", "_Color2", "_HColor"};
  return names;
}
}  // namespace

Material::Material(Shader s, Color c) : shader(s) {
  colors_[kColor] = c;
  colors_[kColor1] = Color(0.36f, 0.62f, 0.94f);
  colors_[kColor2] = Color(0.86f, 0.92f, 0.98f);
  // Alpha 0 gives the highlight no strength until a colour is set.
  colors_[kHColor] = Color(1.0f, 1.0f, 1.0f, 0.0f);
}

std::shared_ptr<Material> Material::Create(Shader s, Color c) { return std::make_shared<Material>(s, c); }

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(shader, colors_[kColor]);
  for (int i = 0; i < 4; ++i) copy->colors_[i] = colors_[i];
  copy->extraColors_ = extraColors_;
  copy->floats_ = floats_;
  copy->blend = blend;
  copy->layers = layers;
  // The pointer is copied, so both materials use the same texture object.
  copy->mainTexture = mainTexture;
  return copy;
}

int Material::PropertyToID(std::string_view name) {
  auto& names = PropertyNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  // An unknown name is registered on first sight, even by a getter: the first new one gets id 4.
  names.emplace_back(name);
  return static_cast<int>(names.size() - 1);
}

void Material::SetColor(int id, const Color& c) {
  if (id >= 0 && id < 4) {
    colors_[id] = c;
    return;
  }
  for (auto& [key, value] : extraColors_)
    if (key == id) {
      value = c;
      return;
    }
  extraColors_.emplace_back(id, c);
}

Color Material::GetColor(int id) const {
  if (id >= 0 && id < 4) return colors_[id];
  for (const auto& [key, value] : extraColors_)
    if (key == id) return value;
  // A colour that was never set reads as black, and a missing float as 0.
  return Color::Black();
}

void Material::SetFloat(int id, float v) {
  for (auto& [key, value] : floats_)
    if (key == id) {
      value = v;
      return;
    }
  floats_.emplace_back(id, v);
}

float Material::GetFloat(int id) const {
  for (const auto& [key, value] : floats_)
    if (key == id) return value;
  return 0.0f;
}

bool Material::HasProperty(std::string_view name) const {
  // Fixed colours count only for the shader that reads them, so "_Color" is absent from a plain
  // Gradient material.
  const int id = PropertyToID(name);
  switch (shader) {
    case Shader::Lit:
      if (id == kColor || id == kHColor) return true;
      break;
    case Shader::Gradient:
      if (id == kColor1 || id == kColor2) return true;
      break;
    default:
      if (id == kColor) return true;
  }
  for (const auto& e : extraColors_)
    if (e.first == id) return true;
  for (const auto& e : floats_)
    if (e.first == id) return true;
  return false;
}

}  // namespace eng
