// The pause window: opened by the pause button in a top corner of the drawing and battle screens,
// by Escape, P or the Back key, and by the application losing focus. While it is open game time
// stands still (time scale 0; its own fades run on unscaled time) and game sounds pause; closing it
// carries on exactly where the game was. Its rows are a plain list (Resume, the sound, music and
// vibration switches, the smoothing (multisampling) and resolution (render scale) choices, Quit
// on desktop): the builder adds rows and the window keeps their labels.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "game/ui/canvas_group_window.h"

namespace eng {
class Button;
class CanvasGroup;
class Text;
}

namespace Tolvik::UI {

class PauseWindow : public CanvasGroupWindow {
 public:
  struct Row {
    eng::Ref<eng::Button> button;
    eng::Ref<eng::Text> label;
    std::string title;
    std::function<bool()> isOn;  // a switch shows "ON" or "OFF" after its title; empty: a plain action
    std::function<std::string()> value;  // a choice shows its value after its title
    std::function<void()> onClick;
  };

  // Configured by the builder.
  std::vector<Row> rows;
  eng::Ref<eng::Button> pauseButton;
  eng::Ref<eng::CanvasGroup> pauseButtonGroup;
  std::vector<eng::Ref<CanvasGroupWindow>> pausableScreens;  // the pause button shows over these
  std::vector<eng::Ref<CanvasGroupWindow>> resultScreens;    // and never while one of these shows
  eng::SoundId clickSound = eng::kNoSound;

  static inline bool IsPaused = false;
  static void ResetStatics() { IsPaused = false; }

  // Whether the game can be paused now: the drawing or the battle (rides included) is under way on
  // its screen, and no result window is showing.
  bool CanPause() const;
  void Pause();
  void Resume();
  void RefreshRows();

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  float timeScaleBefore_ = 1.0f;
};

}  // namespace Tolvik::UI
