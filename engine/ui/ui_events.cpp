/*
 * Hit-tests the registered canvases and turns presses and releases of pointer button 0 into button
 * clicks. Process reads the input once per frame and passes it to Press, which remembers a usable
 * button in pressed_, and to Release, which clicks that button if the pointer is still over it.
 * Both find their target through Raycast.
 */
#include "engine/ui/ui_events.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace eng {

void UiEvents::Register(Canvas& canvas) {
  for (const Ref<Canvas>& c : canvases_)
    if (c.Get() == &canvas) return;
  canvases_.emplace_back(canvas);
}

void UiEvents::Unregister(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

Graphic* UiEvents::Raycast(Vec2 point) const {
  Graphic* best = nullptr;
  const Canvas* bestCanvas = nullptr;
  for (const Ref<Canvas>& ref : canvases_) {
    const Canvas* canvas = ref.Get();
    if (!canvas || !canvas->isActiveAndEnabled() || canvas->renderMode != Canvas::Mode::ScreenSpace) continue;
    // A later canvas wins ties in sortingOrder, as it is drawn later.
    if (bestCanvas && canvas->sortingOrder < bestCanvas->sortingOrder) continue;
    Graphic* top = nullptr;
    canvas->Walk([&](const UiNode& node) {
      if (!node.blocksRaycasts || !node.screenRect.Contains(point)) return;
      Graphic* g = node.graphic;
      // The walk runs in drawing order, so the last match is the top-most one and the walk must
      // not stop at the first.
      if (g && g->raycastTarget && g->enabled()) top = g;
    });
    // A canvas without a hit leaves bestCanvas alone, so it does not hide hits on canvases below
    // it.
    if (top) {
      best = top;
      bestCanvas = canvas;
    }
  }
  return best;
}

Button* UiEvents::ButtonAt(Vec2 point) const {
  Graphic* g = Raycast(point);
  return g ? g->GetComponentInParent<Button>() : nullptr;
}

void UiEvents::Run(Phase phase, float) {
  if (phase == Phase::Input) Process();
}

void UiEvents::Press(Vec2 point) {
  Graphic* g = Raycast(point);
  Button* b = g ? g->GetComponentInParent<Button>() : nullptr;
  if (g) Input::ClaimPointer();
  pressed_ = (b && b->IsInteractable()) ? b : nullptr;
  over_ = static_cast<bool>(pressed_);
}

void UiEvents::Release(Vec2 point) {
  Button* b = pressed_.Get();
  // Cleared before the click runs, so the handler already finds no button pressed.
  pressed_.Reset();
  over_ = false;
  if (b && b->IsInteractable() && ButtonAt(point) == b) b->onClick.Invoke();
}

void UiEvents::Process() {
  if (processedFrame_ == Time::frameCount) return;
  processedFrame_ = Time::frameCount;
  const bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
  const Vec2 point = Input::mousePosition();
  if (down && up && Input::GetMouseButton(0)) {  // released an old press, then pressed again
    Release(point);
    Press(point);
  } else {
    // Both in one frame with the button now up is a quick tap: Press goes first so that Release
    // finds pressed_ set.
    if (down) Press(point);
    if (up) Release(point);
  }
  if (pressed_ && Input::GetMouseButton(0)) over_ = ButtonAt(point) == pressed_.Get();
}

}  // namespace eng
