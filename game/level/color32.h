// A 32-bit colour as level designers write it: red, green, blue and alpha, one byte each.
#pragma once
#include <cstdint>

struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(const Color32&, const Color32&) = default;
};
