#include "game/ui/pause_window.h"

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace Tolvik::UI {

bool PauseWindow::CanPause() const {
  // The drawing and the whole battle, rides between its places included, can be paused; once a
  // level is won or lost its result window is on its way and nothing is left to pause.
  bool screenUp = false;
  for (const auto& w : pausableScreens) screenUp = screenUp || (w && w->shown());
  for (const auto& w : resultScreens)
    if (w && w->shown()) return false;
  return screenUp;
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
    if (row.label)
      row.label->text = row.isOn    ? row.title + (row.isOn() ? "  ON" : "  OFF")
                        : row.value ? row.title + "  " + row.value()
                                    : row.title;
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
  // Gone at once: a fading backdrop would still catch the first touch of the resumed game.
  DisableWindow();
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
  if (!IsPaused) return;
  eng::Time::timeScale = timeScaleBefore_;
  eng::Audio::SetGamePaused(false);
  IsPaused = false;
}

}  // namespace Tolvik::UI
