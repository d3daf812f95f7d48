// Tunable values of the game scene (assets/scene.json): ink, the gun, the windows' fades and the
// battle's starting spawn row.
#pragma once
#include <map>
#include <string>

#include "engine/core/math.h"
#include "game/level/level_records.h"

namespace Tolvik::Level {

// How a full-screen window fades. `ease` names a tween easing curve ("OutQuad"); empty keeps the
// tween default.
struct WindowSettings {
  float fadeTime = 0.25f;
  float showDelay = 0.0f;
  float hideDelay = 0.0f;
  std::string ease;
  bool fullInteractable = true;
  bool hasCloseButton = false;
};

struct SceneTuning {
  float WasteInk = 1.0f;    // ink spent per frame of drawing
  float lineWidth = 0.15f;  // stroke.Width: the stroke template's width while drawing
  float Power = 40.0f;      // gun power: launch speed is Power times the frame time
  std::map<std::string, WindowSettings> windows;  // menuGroup, inGameGroup, createGunScreen, winScreen, loseScreen
  std::string colorScheme;                        // applied at start
  eng::Vec3 StartPointRespawn{10.0f, 0.0f, 60.0f};
  ::Direction DirectionGenerateTitan = ::Direction::Top;
};

// Names of the five windows, the keys of SceneTuning::windows.
inline constexpr const char* kWindowNames[] = {"menuGroup", "inGameGroup", "createGunScreen", "winScreen", "loseScreen"};

}  // namespace Tolvik::Level
