// Markers over the held gun for the titans it hides during the battle: a ring where the titan is
// behind the drawing, so the player can still aim at it. Drawn over the 3D view, under the windows.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/color.h"
#include "engine/render/overlay.h"

namespace eng {
class GameObject;
class LineRenderer;
}  // namespace eng

class TitanGunMarkers : public eng::Overlay {
 public:
  struct Marker {
    eng::Vec2 centre;  // screen pixels: the hidden titan's middle
    float radius;      // pixels
  };

  eng::Color color{0.95f, 0.3f, 0.22f, 0.95f};
  eng::Color outline{0.98f, 0.96f, 0.91f, 0.9f};

  // One marker for every living titan whose middle or head the gun's strokes cover on screen.
  std::vector<Marker> Markers() const;

  void DrawOverlay(eng::DrawList2D& list) override;

 private:
  // The gun's strokes, looked up again only when the gun or any parent link has changed.
  const std::vector<eng::Ref<eng::LineRenderer>>& GunLines(const eng::GameObject& gun) const;

  mutable std::vector<eng::Ref<eng::LineRenderer>> lines_;
  mutable eng::Ref<const eng::GameObject> linesOf_;
  mutable uint64_t linesReparentings_ = 0;
};
