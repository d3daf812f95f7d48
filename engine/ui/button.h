// Button: raises onClick when a press that started on it is released over it. It takes presses
// through its target graphic (the Graphic on its object unless set) and only while it, and every
// canvas group above it, is interactable. The target graphic is tinted to show pressed and disabled.
#pragma once
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/color.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace eng {

class UiEvents;

class Button : public Behaviour {
 public:
  bool interactable = true;
  Event<void()> onClick;

  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float fadeDuration = 0.1f;  // seconds for the tint to follow the state (unscaled)
  Ref<Graphic> targetGraphic;  // tinted; the Graphic on this object when unset

  // Interactable here and in every enclosing group, enabled and active.
  bool IsInteractable() const;
  // Held down by the pointer that pressed it, with the pointer still over it.
  bool IsPressed() const;

  void Awake() override;
  void Update() override;

 private:
  mutable CanvasGroup::Chain groups_;  // asked every frame
  UiEvents* events_ = nullptr;
  // The object's component set when the Graphic was last looked for (none yet: never).
  unsigned graphicSearchedAt_ = ~0u;
};

}  // namespace eng
