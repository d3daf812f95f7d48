// Turns a closed outline of 2D points into a picture: a light silhouette with a clear edge to
// trace. Used for the weapon patterns the player draws over and for the hint-hand art.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

struct OutlineStyle {
  glm::u8vec4 fill{228, 234, 242, 255};  // inside of the silhouette
  glm::u8vec4 edge{92, 104, 128, 255};   // the traceable edge
  float edgePixels = 5.0f;               // edge thickness in pixels
  float pixelsPerUnit = 100.0f;          // picture pixels per outline unit
  float marginUnits = 0.1f;              // transparent border around the outline
};

// RGBA pixels, top row first, with the pivot (0..1 of the size from the bottom-left corner) at
// the outline's origin, so the picture placed at an object lines up with the outline points in
// that object's frame.
struct OutlinePicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  eng::Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
};

// An outline of fewer than three points has no inside and gives an empty picture.
OutlinePicture DrawOutlinePicture(const std::vector<eng::Vec2>& outline, const OutlineStyle& style = {});
