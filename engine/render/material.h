// Material: how a renderer's surface looks. Materials are shared through shared_ptr: writing a
// colour into one changes every object drawn with it. Colour and float properties are addressed by
// name or, on per-frame paths, by the id PropertyToID returns. The shaders read "_Color" (main
// colour), "_Color1" and "_Color2" (top and bottom of a gradient, as on the sky) and "_HColor"
// (the highlight lit faces take on; its alpha is the strength).
#pragma once
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace eng {

enum class Shader {
  Lit,       // flat-shaded by the sun and the sky light, with fog
  Unlit,     // plain colour, with fog
  Gradient,  // vertical blend from _Color2 at the bottom to _Color1 at the top
  Sprite,    // texture times colour, no light
  Particle,  // soft round particles, texture times colour
};

enum class BlendMode { Opaque, Alpha, Additive };

class Material {
 public:
  // Fixed ids of the colours the shaders read.
  static constexpr int kColor = 0;
  static constexpr int kColor1 = 1;
  static constexpr int kColor2 = 2;
  static constexpr int kHColor = 3;

  explicit Material(Shader shader = Shader::Lit, Color color = Color::White());
  static std::shared_ptr<Material> Create(Shader shader = Shader::Lit, Color color = Color::White());
  // An independent copy (what Renderer::material() hands out).
  std::shared_ptr<Material> Clone() const;

  // Id of a property name; the same name always gives the same id.
  static int PropertyToID(std::string_view name);

  void SetColor(std::string_view name, const Color& c) { SetColor(PropertyToID(name), c); }
  void SetColor(int id, const Color& c);
  Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
  Color GetColor(int id) const;
  void SetFloat(std::string_view name, float v) { SetFloat(PropertyToID(name), v); }
  void SetFloat(int id, float v);
  float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
  float GetFloat(int id) const;
  // True for the colours the shader reads and for any property set on this material.
  bool HasProperty(std::string_view name) const;

  // Main colour ("_Color").
  const Color& color() const { return colors_[kColor]; }
  void SetColor(const Color& c) { colors_[kColor] = c; }

  Shader shader = Shader::Lit;
  BlendMode blend = BlendMode::Opaque;
  std::shared_ptr<Texture> mainTexture;  // Sprite and Particle shaders; null = white
  // Particles, sprites and lines seen by a camera that renders a depth texture fade out over this
  // many world units as they come near the opaque surface behind them, so smoke meets the ground
  // softly instead of being cut by it. 0 keeps hard edges.
  float depthFade = 0.0f;
  // A see-through mesh drawn once in place of this many layers of itself (a thin band of mist
  // seen through both of its faces): its alpha is drawn as the cover of those layers together.
  int layers = 1;

 private:
  Color colors_[4];
  std::vector<std::pair<int, Color>> extraColors_;
  std::vector<std::pair<int, float>> floats_;
};

}  // namespace eng
