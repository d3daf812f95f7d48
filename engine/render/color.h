// Colours of the renderer and the UI: linear RGBA floats in 0..1, plus 8-bit conversions for
// the 32-bit colours content files store.
#pragma once
#include <algorithm>
#include <cstdint>

#include "engine/core/math.h"

namespace eng {

// Neither the constructors nor the operators clamp, so sums and products may leave 0..1.
struct Color {
  // Opaque white by default, which leaves a colour unchanged when multiplied.
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color FromRGBA8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }

  Vec4 vec4() const { return {r, g, b, a}; }
  uint32_t ToRGBA8() const {
    // Adding 0.5 rounds to the nearest step where the cast alone would cut off: 0.5 gives 127.5 +
    // 0.5 = 128. Bytes read by FromRGBA8 therefore come back unchanged.
    auto c = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // Red is in the lowest byte and alpha in the highest, so opaque red is 0xFF0000FF.
    return c(r) | (c(g) << 8) | (c(b) << 16) | (c(a) << 24);
  }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  friend constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  // Scales alpha as well; use WithAlpha to set the opacity by itself.
  friend constexpr Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
  friend constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  // Compares the floats exactly, without a tolerance.
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

// Colour between a and b; t is clamped to 0..1.
inline Color Lerp(const Color& a, const Color& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Alpha blends like the other channels: halfway from White to Clear is 0.5 in all four.
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace eng
