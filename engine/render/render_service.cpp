#include "engine/render/render_service.h"

#include <algorithm>

#include "engine/render/overlay.h"

namespace eng {

void RenderService::Register(Overlay& overlay) {
  for (const OverlayEntry& e : overlays_)
    if (e.overlay.Get() == &overlay) return;
  overlays_.push_back({Ref<Overlay>(overlay), nextOrder_++});
}

void RenderService::Unregister(Overlay& overlay) {
  std::erase_if(overlays_, [&](const OverlayEntry& e) { return !e.overlay || e.overlay.Get() == &overlay; });
}

void RenderService::DrawOverlays(DrawList2D& list) {
  list.Clear();
  std::erase_if(overlays_, [](const OverlayEntry& e) { return !e.overlay; });
  std::stable_sort(overlays_.begin(), overlays_.end(), [](const OverlayEntry& a, const OverlayEntry& b) {
    if (a.overlay->sortingOrder != b.overlay->sortingOrder) return a.overlay->sortingOrder < b.overlay->sortingOrder;
    return a.order < b.order;
  });
  sorted_.clear();
  for (const OverlayEntry& e : overlays_)
    if (e.overlay->isActiveAndEnabled()) sorted_.push_back(e.overlay);
  // An overlay may enable or disable others while drawing; the list above stays as it was.
  for (const Ref<Overlay>& o : sorted_) {
    if (!o) continue;
    o->DrawOverlay(list);
    list.CloseOpenScopes();
  }
}

}  // namespace eng
