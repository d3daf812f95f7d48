// A level's look: six colours written into the four shared materials of the sky, the two fog
// layers and the buildings. The materials are shared, so a written colour shows on everything
// drawn with them and stays until another scheme is applied.
#pragma once
#include <memory>

#include "engine/render/material.h"
#include "game/level/color32.h"

namespace Tolvik::Level {

struct ColorScheme {
  std::shared_ptr<eng::Material> skyMaterial;
  std::shared_ptr<eng::Material> fogMaterial;
  std::shared_ptr<eng::Material> fogMaterial1;
  std::shared_ptr<eng::Material> buildingsMaterial;
  Color32 skyColor1;
  Color32 skyColor2;
  Color32 fogColor;
  Color32 fogColor1;
  Color32 buildingsColor;
  Color32 highlightColor;

  void ApplyScheme() const;
};

// Each byte divided by 255.
eng::Color ToColor(const Color32& c);

}  // namespace Tolvik::Level
