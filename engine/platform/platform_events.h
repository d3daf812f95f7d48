// What the window reports, in the engine's terms, and PlatformEvents, which applies it: pointer
// and keys go to Input, the window's size to Screen, and the game is told it is paused while it is
// minimised, in the background or without focus, and resumed when it is back in front of the player.
#pragma once
#include "engine/core/input.h"
#include "engine/core/math.h"

namespace eng {

class Scene;

struct PlatformEvent {
  enum class Type {
    PointerDown,  // button 0 (mouse left, first finger) or 1 (mouse right) at position
    PointerMove,
    PointerUp,
    KeyDown,
    KeyUp,
    Minimized,
    Restored,
    FocusLost,
    FocusGained,
    EnteredBackground,
    EnteredForeground,
    Resized,  // width, height: drawable pixels
    Quit,
  };
  Type type = Type::Quit;
  int button = 0;
  Vec2 position{0.0f};  // pixels from the bottom-left corner
  KeyCode key = KeyCode::None;
  int width = 0;
  int height = 0;
};

class PlatformEvents {
 public:
  explicit PlatformEvents(Scene& scene) : scene_(scene) {}
  void Handle(const PlatformEvent& e);

  bool paused() const { return paused_; }
  bool quitRequested() const { return quit_; }

 private:
  void UpdatePause();

  Scene& scene_;
  bool minimized_ = false;
  bool background_ = false;
  bool unfocused_ = false;
  bool paused_ = false;
  bool quit_ = false;
  bool held_[2] = {false, false};
  Vec2 lastPointer_{0.0f};
};

}  // namespace eng
