// The pause button in the top-right corner (clear of the level bar and the money counter) and the
// pause window: a dimmed backdrop that takes every touch, and a card with one row per choice.
#include <cmath>
#include <string>

#include "engine/platform/application.h"
#include "engine/render/render_quality.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/scene/scene_builders.h"
#include "game/scene/ui_build.h"
#include "game/state/game_settings.h"
#include "game/state/game_sounds.h"
#include "game/ui/pause_window.h"

namespace Tolvik::Level {

namespace {

using namespace Palette;
using Tolvik::UI::PauseWindow;
using Tolvik::Utils::GameSettings;

constexpr float kRowHeight = 104.0f;
constexpr float kRowGap = 18.0f;

// Hides by alpha and input flags while the object itself stays active. All three are needed: alpha
// alone would leave an invisible group that still catches touches. Used for the pause window and
// for its button.
eng::CanvasGroup& HiddenGroup(eng::GameObject& object) {
  auto& group = object.AddComponent<eng::CanvasGroup>();
  group.SetAlpha(0.0f);
  group.interactable = false;
  group.blocksRaycasts = false;
  return group;
}

// The button is parented to the canvas, not to the pause window, and has a group of its own, so
// the two can be shown and hidden separately.
void BuildPauseButton(eng::Scene& scene, eng::GameObject& canvas, PauseWindow& window, SceneParts& parts) {
  // In the top right corner, below the margin kept for a notch.
  eng::GameObject& object =
      UiElement(scene, "PauseButton", canvas, {1.0f, 1.0f}, {-14.0f, -(kSafeTop + 8.0f)}, {68.0f, 68.0f});
  window.pauseButtonGroup = HiddenGroup(object);
  eng::Image& face = UiImage(object, kPanel);
  auto& button = object.AddComponent<eng::Button>();
  button.targetGraphic = face;
  // Two bars: the pause sign.
  for (float x : {-10.0f, 10.0f}) UiImage(UiElement(scene, "Bar", object, {0.5f, 0.5f}, {x, 0.0f}, {12.0f, 36.0f}), kPaper);
  window.pauseButton = button;
  parts.pauseButton = button;
}

void AddRow(eng::Scene& scene, eng::GameObject& list, PauseWindow& window, std::string title, std::function<bool()> isOn,
            std::function<void()> onClick, std::function<std::string()> value = {}) {
  const float y = -static_cast<float>(window.rows.size()) * (kRowHeight + kRowGap);
  eng::GameObject& object = UiElement(scene, title, list, {0.5f, 1.0f}, {0.0f, y}, {460.0f, kRowHeight});
  eng::Image& face = UiImage(object, isOn || value ? kPanel : kAccent);
  auto& button = object.AddComponent<eng::Button>();
  button.targetGraphic = face;
  eng::Text& label = UiText(UiStretched(scene, "Label", object), title, 40.0f, kPaper);
  window.rows.push_back({button, label, std::move(title), std::move(isOn), std::move(value), std::move(onClick)});
}

}  // namespace

void BuildPauseWindow(eng::Scene& scene, const Content& content, bool mute, SceneParts& parts) {
  GameSettings::Load(mute);
  eng::GameObject& canvas = parts.canvas->gameObject();
  eng::GameObject& object = UiStretched(scene, "PauseWindow", canvas);
  HiddenGroup(object);
  auto& window = object.AddComponent<PauseWindow>();
  window.fadeTime = 0.2f;
  window.ease = eng::Ease::OutQuad;
  window.clickSound = content.scene.sounds.click.id;
  // The backdrop is a button with nothing to do: a touch anywhere on the window never reaches the
  // drawing or the aim behind it.
  eng::GameObject& backdrop = UiStretched(scene, "Backdrop", object);
  UiImage(backdrop, kShade);
  backdrop.AddComponent<eng::Button>();

  constexpr int kRows = eng::Application::canQuit ? 7 : 6;
  const float listHeight = kRows * kRowHeight + (kRows - 1) * kRowGap;
  eng::GameObject& card = UiElement(scene, "Card", object, {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, listHeight + 220.0f});
  UiImage(card, kInk);
  UiText(UiElement(scene, "Title", card, {0.5f, 1.0f}, {0.0f, -30.0f}, {500.0f, 90.0f}), "PAUSED", 64.0f, kGold);
  eng::GameObject& list = UiElement(scene, "Rows", card, {0.5f, 1.0f}, {0.0f, -150.0f}, {460.0f, listHeight});

  eng::Ref<PauseWindow> self(window);
  AddRow(scene, list, window, "RESUME", {}, [self] {
    if (self) self->Resume();
  });
  AddRow(scene, list, window, "SOUND", GameSettings::sound, [] { GameSettings::SetSound(!GameSettings::sound()); });
  AddRow(scene, list, window, "MUSIC", GameSettings::music, [] { GameSettings::SetMusic(!GameSettings::music()); });
  AddRow(scene, list, window, "VIBRATION", GameSettings::vibration,
         [] { GameSettings::SetVibration(!GameSettings::vibration()); });
  // Each tap steps to the next choice and stores it; the next frame is drawn with it.
  AddRow(
      scene, list, window, "SMOOTHING", {},
      [] { eng::RenderQuality::Set(eng::RenderQuality::msaa >= 4 ? 0 : eng::RenderQuality::msaa + 2, eng::RenderQuality::scale); },
      [] { return eng::RenderQuality::msaa == 0 ? std::string("OFF") : std::to_string(eng::RenderQuality::msaa) + "X"; });
  AddRow(
      scene, list, window, "RESOLUTION", {},
      [] {
        const float next = eng::RenderQuality::scale >= 0.99f ? 0.5f : eng::RenderQuality::scale >= 0.74f ? 1.0f : 0.75f;
        eng::RenderQuality::Set(eng::RenderQuality::msaa, next);
      },
      [] { return std::to_string(static_cast<int>(std::lround(eng::RenderQuality::scale * 100.0f))) + "%"; });
  if (eng::Application::canQuit) AddRow(scene, list, window, "QUIT", {}, [] { eng::Application::Quit(); });

  BuildPauseButton(scene, canvas, window, parts);
  window.pausableScreens = {parts.createGunScreen, parts.inGameGroup};
  window.resultScreens = {parts.winScreen, parts.loseScreen};
  parts.pauseWindow = window;
  scene.CreateObject("Sound").AddComponent<Tolvik::Utils::SoundDirector>();
}

}  // namespace Tolvik::Level
