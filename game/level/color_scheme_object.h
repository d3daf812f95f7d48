// A colour scheme as a level designer authors it: one file of assets/colorSchemes, bound to the
// scene's shared materials when the scene is built.
#pragma once
#include <string>

#include "game/level/color_scheme.h"

namespace Tolvik::Level {

struct ColorSchemeObject {
  std::string name;
  ColorScheme colorScheme;

  void ApplyScheme() const { colorScheme.ApplyScheme(); }
};

}  // namespace Tolvik::Level
