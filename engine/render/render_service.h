// RenderService: the scene's renderer registry. Cameras, renderers and overlays register while they
// are enabled; once per displayed frame the run loop asks it to build the frame (3D pass, then the
// overlays in sortingOrder) and hand it to a backend.
#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/draw_list_2d.h"

namespace eng {

class Overlay;

class RenderService : public Service {
 public:
  explicit RenderService(Scene& scene) : scene_(scene) {}

  void Register(Overlay& overlay);
  void Unregister(Overlay& overlay);

  // Asks every enabled overlay, in ascending sortingOrder, to draw into `list` (cleared first).
  void DrawOverlays(DrawList2D& list);

  Scene& scene() const { return scene_; }

 private:
  struct OverlayEntry {
    Ref<Overlay> overlay;
    unsigned order;
  };
  Scene& scene_;
  std::vector<OverlayEntry> overlays_;
  std::vector<Ref<Overlay>> sorted_;
  unsigned nextOrder_ = 0;
};

}  // namespace eng
