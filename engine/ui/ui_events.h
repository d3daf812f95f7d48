// UiEvents: the scene's pointer handling for screen-space canvases. Every frame, before any
// component's Update, it looks at pointer button 0: a press goes to the top-most raycast target
// under the pointer (later canvases in sortingOrder, and later siblings, lie on top; groups that do
// not block are looked through) and to the button it belongs to; a release over that same button
// clicks it. A press that begins on any element that takes presses (a button, usable now or not, a
// panel, a counter, a gauge) is claimed for the UI (Input::ClaimPointer), so the drawing and the
// aim leave it alone however long it is held; bare labels let presses through. A window still
// fading in or out takes no presses, so it claims none.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace eng {

class Button;
class Canvas;
class Graphic;

class UiEvents : public Service {
 public:
  explicit UiEvents(Scene&) {}

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);

  void Run(Phase phase, float deltaTime) override;

  // Runs this frame's presses and releases; later calls in the same frame do nothing.
  void Process();

  // The top-most graphic that takes presses at a screen point (pixels, bottom-left origin).
  Graphic* Raycast(Vec2 screenPoint) const;
  // The button a press at that point reaches, interactable or not; null when none.
  Button* ButtonAt(Vec2 screenPoint) const;
  bool IsPressed(const Button& button) const { return pressed_.Get() == &button && over_; }

 private:
  void Press(Vec2 point);
  void Release(Vec2 point);

  std::vector<Ref<Canvas>> canvases_;  // in the order they were enabled
  Ref<Button> pressed_;
  bool over_ = false;
  int processedFrame_ = -1;
};

}  // namespace eng
