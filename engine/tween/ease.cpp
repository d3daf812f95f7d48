/*
 * Maps linear progress to eased progress, with one base formula per curve family. Evaluate settles
 * the ends, then splits the enum value into a family and a variant: the in variant is InShape
 * itself, the out variant is InShape turned around on both axes, and InOut joins two half-size
 * pieces at the middle. Both that split and the name table depend on the order in which Ease is
 * declared.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// The "in" shape of each family; "out" and "in-out" are built from it by reflection.
float InShape(int family, float t) {
  switch (family) {
    case 0: return 1.0f - std::cos(t * kPi * 0.5f);
    case 1: return t * t;
    case 2: return t * t * t;
    case 3: return t * t * t * t;
    case 4: return t * t * t * t * t;
    // At 0 the power alone would give 2^-10, about 0.001, so the start is pinned to 0.
    case 5: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case 6: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    // Dips below 0 before it rises to 1: t = 0.5 gives about -0.088.
    case 7: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case 8: {
      if (t <= 0.0f || t >= 1.0f) return t;
      constexpr float c4 = 2.0f * kPi / 3.0f;
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c4);
    }
    default: {  // bounce: the "in" shape is the reflected "out" shape
      float u = 1.0f - t;
      constexpr float n = 7.5625f, d = 2.75f;
      float out;
      // Four parabolas of equal curvature that meet at 1; each shift centres u on the low point of
      // its arc. For t = 0.5, u is 0.5, shifts to about -0.045, out is 0.766 and the result is
      // 0.234.
      if (u < 1.0f / d) {
        out = n * u * u;
      } else if (u < 2.0f / d) {
        u -= 1.5f / d;
        out = n * u * u + 0.75f;
      } else if (u < 2.5f / d) {
        u -= 2.25f / d;
        out = n * u * u + 0.9375f;
      } else {
        u -= 2.625f / d;
        out = n * u * u + 0.984375f;
      }
      return 1.0f - out;
    }
  }
}

// These must match the case numbers in InShape and the position of the families in Ease.
constexpr int kBackFamily = 7;
constexpr int kElasticFamily = 8;

float InOut(int family, float t) {
  if (family == kBackFamily) {  // back uses a wider overshoot for its two halves
    const float u = 2.0f * t;
    if (t < 0.5f) return (u * u * ((kBackInOut + 1.0f) * u - kBackInOut)) * 0.5f;
    const float v = u - 2.0f;
    return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) * 0.5f;
  }
  if (family == kElasticFamily) {
    constexpr float c5 = 2.0f * kPi / 4.5f;
    // At t = 0.5 this sine is -1, so both halves give 0.5 there and join without a jump.
    const float s = std::sin((20.0f * t - 11.125f) * c5);
    if (t < 0.5f) return -(std::pow(2.0f, 20.0f * t - 10.0f) * s) * 0.5f;
    return std::pow(2.0f, -20.0f * t + 10.0f) * s * 0.5f + 1.0f;
  }
  if (t < 0.5f) return InShape(family, 2.0f * t) * 0.5f;
  // The second half is the first one mirrored: quad at t = 0.75 takes InShape(0.5) = 0.25 and
  // returns 0.875.
  return 1.0f - InShape(family, 2.0f - 2.0f * t) * 0.5f;
}

// Indexed by the enum value, so the order must be that of Ease. A curve added there without a name
// here would leave an empty last entry.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

float Evaluate(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  if (t >= 1.0f) return 1.0f;
  if (ease == Ease::Linear) return t;
  // Linear is 0 and the others follow in threes: OutBack is 23, so index 22, family 7, remainder 1
  // (out).
  const int index = static_cast<int>(ease) - 1;
  const int family = index / 3;
  switch (index % 3) {
    case 0: return InShape(family, t);
    case 1: return 1.0f - InShape(family, 1.0f - t);
    default: return InOut(family, t);
  }
}

std::string_view EaseName(Ease ease) {
  const int i = static_cast<int>(ease);
  return (i >= 0 && i < kEaseCount) ? kNames[static_cast<size_t>(i)] : std::string_view("Linear");
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (int i = 0; i < kEaseCount; ++i)
    if (kNames[static_cast<size_t>(i)] == name) return static_cast<Ease>(i);
  return std::nullopt;
}

}  // namespace eng
