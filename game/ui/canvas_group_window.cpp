/*
 * Fades a canvas group in and out and switches its touch handling along with it. Shows and
 * animated hides go through FadeTo; a hide gives up touches before its fade, while a show takes
 * them only once its fade has ended. The number in fades_ links the two, so a show that has been
 * overtaken cannot switch touches back on.
 */
#include "game/ui/canvas_group_window.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/tween/tweens.h"

namespace Tolvik::UI {

eng::CanvasGroup* CanvasGroupWindow::group() {
  // Looked up on demand, so a show or hide that comes before Start still finds the group.
  if (!canvasGroup) canvasGroup = GetComponent<eng::CanvasGroup>();
  return canvasGroup.Get();
}

void CanvasGroupWindow::Start() {
  canvasGroup = GetComponent<eng::CanvasGroup>();
  if (hasCloseButton && closeButton) closeButton->onClick.Add(*this, &CanvasGroupWindow::CloseClicked);
}

void CanvasGroupWindow::CloseClicked() { HideWindow(); }

void CanvasGroupWindow::FadeTo(float alpha, float delay, std::function<void()> onCompleted) {
  eng::CanvasGroup* g = group();
  // With no canvas group there is no tween, so onCompleted does not run either.
  if (!g) return;
  // The fade runs on unscaled time; PauseWindow opens at time scale 0 and would otherwise stay
  // invisible.
  eng::Tween tween = eng::Tweens::DoFade(*g, alpha, fadeTime).SetDelay(delay).SetUpdate(true);
  if (ease) tween.SetEase(*ease);
  if (onCompleted) tween.OnComplete(std::move(onCompleted));
}

void CanvasGroupWindow::ShowWindow(std::function<void()> onCompleted) {
  shown_ = true;
  // The fade may outlast the window, so the callback checks this handle before it touches any
  // member.
  eng::Ref<CanvasGroupWindow> self(this);
  const int show = ++fades_;
  FadeTo(1.0f, showDelay, [self, show, onCompleted = std::move(onCompleted)] {
    if (!self) return;
    self->TakeTouchesAfter(show);
    if (onCompleted) onCompleted();
  });
}

void CanvasGroupWindow::SimpleShowWindow() {
  shown_ = true;
  eng::Ref<CanvasGroupWindow> self(this);
  const int show = ++fades_;
  FadeTo(1.0f, showDelay, [self, show] {
    if (self) self->TakeTouchesAfter(show);
  });
}

// A window hidden while it was still fading in stays out of the way of touches.
void CanvasGroupWindow::TakeTouchesAfter(int show) {
  // If a show takes number 1 and a hide then moves fades_ to 2, the show ends with 1 != 2 and
  // touches stay off.
  if (!fullInteractable || show != fades_) return;
  eng::CanvasGroup* g = group();
  g->interactable = true;
  g->blocksRaycasts = true;
}

// The qualified name skips virtual dispatch, so this runs the base fade even if a subclass
// overrides the other overload.
void CanvasGroupWindow::HideWindow() { CanvasGroupWindow::HideWindow(std::function<void()>{}); }

void CanvasGroupWindow::HideWindow(std::function<void()> onCompleted) {
  shown_ = false;
  eng::CanvasGroup* g = group();
  if (!g) return;
  ++fades_;
  g->interactable = false;
  g->blocksRaycasts = false;
  FadeTo(0.0f, hideDelay, std::move(onCompleted));
}

void CanvasGroupWindow::DisableWindow() {
  shown_ = false;
  eng::CanvasGroup* g = group();
  if (!g) return;
  ++fades_;
  g->interactable = false;
  g->blocksRaycasts = false;
  g->SetAlpha(0.0f);
}

}  // namespace Tolvik::UI
