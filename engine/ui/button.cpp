#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_events.h"

namespace eng {

void Button::Awake() {
  events_ = &scene().GetService<UiEvents>();
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::For(gameObject()).interactable;
}

bool Button::IsPressed() const { return events_ && events_->IsPressed(*this); }

void Button::Update() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  const Color target = !IsInteractable() ? disabledColor : IsPressed() ? pressedColor : normalColor;
  const float step = fadeDuration > 0.0f ? Time::unscaledDeltaTime / fadeDuration : 1.0f;
  g->tint = Lerp(g->tint, target, step);
}

}  // namespace eng
