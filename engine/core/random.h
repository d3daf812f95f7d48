// The shared seedable random generator. Our own generator and mapping, so one seed gives the same
// draws with every compiler and standard library.
#pragma once
#include <cstdint>

#include "engine/core/math.h"

namespace eng {

struct Random {
  static void InitState(uint64_t seed);
  // Integer in [a, b): b is excluded; Range(a, a) is a. With b < a the result lies in (b, a].
  static int Range(int a, int b);
  // Float in [a, b], both ends included.
  static float Range(float a, float b);
  // Float in [0, 1].
  static float value();
  static Vec3 insideUnitSphere();
  static Vec2 insideUnitCircle();
  static uint32_t NextUInt();
};

}  // namespace eng
