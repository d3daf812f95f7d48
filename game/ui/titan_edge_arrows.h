// Arrows at the edge of the screen that point to the titans outside the view during the battle,
// so the player knows which way to drag. Drawn under the windows.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/render/overlay.h"

class TitanEdgeArrows : public eng::Overlay {
 public:
  struct Arrow {
    eng::Vec2 tip;        // screen pixels, on the inset edge
    eng::Vec2 direction;  // unit, towards the titan
  };

  float margin = 34.0f;  // pixels between the screen edge and an arrow's tip
  float size = 30.0f;
  eng::Color color{0.95f, 0.3f, 0.22f, 0.95f};
  eng::Color outline{0.1f, 0.08f, 0.1f, 0.85f};

  // One arrow for every living titan that the main camera does not show.
  std::vector<Arrow> Arrows() const;

  void DrawOverlay(eng::DrawList2D& list) override;
};
