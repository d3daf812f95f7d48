#include "game/ui/pause_window.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Tolvik::UI {

bool PauseWindow::CanPause() const {
  bool screenUp = false;
  for (const auto& g : pausableScreens)
    if (g && g->alpha() > 0.5f) screenUp = true;  // shown, or more than half faded in
  for (const auto& g : resultScreens)
    if (g && g->alpha() > 0.01f) return false;
  return screenUp;
}

void PauseWindow::Awake() { instance = this; }

bool PauseWindow::OverButton(eng::Vec2 screen) const {
  const eng::CanvasGroup* g = pauseButtonGroup.Get();
  if (!g || !g->interactable || !pauseButton) return false;
  const auto* rect = pauseButton->gameObject().GetComponent<eng::RectTransform>();
  return rect && rect->ScreenRect().Contains(screen);
}

bool PauseWindow::TakesPointer() {
  if (IsPaused) return true;
  PauseWindow* w = instance.Get();
  if (!w) return false;
  if (eng::Input::GetMouseButtonDown(0)) w->pressOnButton_ = w->OverButton(eng::Input::mousePosition());
  return w->pressOnButton_ && (eng::Input::GetMouseButton(0) || eng::Input::GetMouseButtonUp(0));
}

void PauseWindow::Start() {
  CanvasGroupWindow::Start();
  eng::Ref<PauseWindow> self(this);
  if (pauseButton)
    pauseButton->onClick.Add([self] {
      if (self) self->Pause();
    });
  for (Row& row : rows) {
    if (!row.button) continue;
    auto action = row.onClick;
    row.button->onClick.Add([self, action] {
      if (!self) return;
      eng::Audio::Play(self->clickSound, 1.0f, eng::SoundGroup::Interface);
      if (action) action();
      if (self) self->RefreshRows();
    });
  }
  RefreshRows();
}

void PauseWindow::RefreshRows() {
  for (Row& row : rows)
    if (row.label) row.label->text = row.isOn ? row.title + (row.isOn() ? "  ON" : "  OFF") : row.title;
}

void PauseWindow::Pause() {
  if (IsPaused || !CanPause()) return;
  IsPaused = true;
  timeScaleBefore_ = eng::Time::timeScale;
  eng::Time::timeScale = 0.0f;
  eng::Audio::SetGamePaused(true);
  eng::Audio::Play(clickSound, 1.0f, eng::SoundGroup::Interface);
  RefreshRows();
  ShowWindow();
}

void PauseWindow::Resume() {
  if (!IsPaused) return;
  IsPaused = false;
  eng::Time::timeScale = timeScaleBefore_;
  eng::Audio::SetGamePaused(false);
  HideWindow();
}

void PauseWindow::Update() {
  const bool key = eng::Input::GetKeyDown(eng::KeyCode::Escape) || eng::Input::GetKeyDown(eng::KeyCode::P) ||
                   eng::Input::GetKeyDown(eng::KeyCode::Back);
  if (key) IsPaused ? Resume() : Pause();
  if (eng::CanvasGroup* g = pauseButtonGroup.Get()) {
    const bool shown = !IsPaused && CanPause();
    g->SetAlpha(shown ? 1.0f : 0.0f);
    g->interactable = shown;
    g->blocksRaycasts = shown;
  }
}

void PauseWindow::OnApplicationPause(bool paused) {
  // The player comes back to a paused game, not a running one.
  if (paused) Pause();
}

void PauseWindow::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
  if (!IsPaused) return;
  eng::Time::timeScale = timeScaleBefore_;
  eng::Audio::SetGamePaused(false);
  IsPaused = false;
}

}  // namespace Tolvik::UI
