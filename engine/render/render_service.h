// RenderService: the scene's renderer registry. Renderers and overlays register while they are
// enabled; once per displayed frame the run loop calls Render, which builds what every enabled
// camera of the scene sees (in ascending camera depth), then lets the overlays draw in
// sortingOrder, and hands the frame to a backend.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/frame.h"

namespace eng {

class Overlay;
class Renderer;
class RenderBackend;
class FrameBuilder;
class Camera;

class RenderService : public Service {
 public:
  explicit RenderService(Scene& scene);
  ~RenderService() override;

  void Register(Renderer& renderer);
  void Unregister(Renderer& renderer);
  void Register(Overlay& overlay);
  void Unregister(Overlay& overlay);

  void Render(RenderBackend& backend);
  // Asks every enabled overlay, in ascending sortingOrder, to draw into `list` (cleared first).
  void DrawOverlays(DrawList2D& list);

  // The frame the last Render built (for tests and tools).
  const FrameData& lastFrame() const { return frame_; }
  const DrawList2D& lastOverlay() const { return overlayList_; }
  Scene& scene() const { return scene_; }

 private:
  struct OverlayEntry {
    Ref<Overlay> overlay;
    unsigned order;
  };
  void BuildPass(Camera& camera, CameraPass& pass);

  Scene& scene_;
  std::vector<Renderer*> renderers_;
  std::vector<OverlayEntry> overlays_;
  std::vector<Ref<Overlay>> sortedOverlays_;
  unsigned nextOrder_ = 0;
  FrameData frame_;
  DrawList2D overlayList_;
  std::unique_ptr<FrameBuilder> builder_;
};

}  // namespace eng
