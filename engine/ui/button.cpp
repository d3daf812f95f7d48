#include "engine/ui/button.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_events.h"

namespace eng {

void Button::Awake() { events_ = &scene().GetService<UiEvents>(); }

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && groups_.For(gameObject()).interactable;
}

bool Button::IsPressed() const { return events_ && events_->IsPressed(*this); }

void Button::Update() {
  // Unset or gone: the Graphic on this object, looked for again only once its components change
  // (one added after the button, or a replacement).
  if (!targetGraphic && graphicSearchedAt_ != gameObject().componentSetVersion()) {
    targetGraphic = GetComponent<Graphic>();
    graphicSearchedAt_ = gameObject().componentSetVersion();
  }
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  const Color target = !IsInteractable() ? disabledColor : IsPressed() ? pressedColor : normalColor;
  // Each channel moves at a steady rate, a full step taking fadeDuration.
  const float step = fadeDuration > 0.0f ? Time::unscaledDeltaTime / fadeDuration : 1.0f;
  auto toward = [step](float from, float to) { return from < to ? std::min(from + step, to) : std::max(from - step, to); };
  g->tint = {toward(g->tint.r, target.r), toward(g->tint.g, target.g), toward(g->tint.b, target.b),
             toward(g->tint.a, target.a)};
}

}  // namespace eng
