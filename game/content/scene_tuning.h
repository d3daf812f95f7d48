// Tunable values of the game scene (assets/scene.json): ink, the gun, the windows' fades and the
// battle's starting spawn row.
#pragma once
#include <map>
#include <string>

#include "engine/core/math.h"
#include "game/level/sound_ref.h"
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

// The sounds of the game that no weapon, titan or effect names (scene.json: sounds).
struct SceneSounds {
  SoundRef inkScratch, inkEmpty, clear, done, tutorialTick;  // drawing; the scratch loops
  SoundRef hitStone, pieceLoose;                             // shots striking stone, pieces knocked loose
  SoundRef bossArrival;
  SoundRef strikeReady, planePass, bombFall;                 // the air strike (bursts: its effect)
  SoundRef coin, moneyTick;
  SoundRef win, lose, claim, click, upgrade, upgradeRefused;  // result windows and buttons
  SoundRef musicDrawing, musicBattle;                        // looping music
};

struct SceneSoundName {
  const char* key;
  SoundRef SceneSounds::*member;
};
inline constexpr SceneSoundName kSceneSounds[] = {
    {"inkScratch", &SceneSounds::inkScratch},     {"inkEmpty", &SceneSounds::inkEmpty},
    {"clear", &SceneSounds::clear},               {"done", &SceneSounds::done},
    {"tutorialTick", &SceneSounds::tutorialTick}, {"hitStone", &SceneSounds::hitStone},
    {"pieceLoose", &SceneSounds::pieceLoose},     {"bossArrival", &SceneSounds::bossArrival},
    {"strikeReady", &SceneSounds::strikeReady},   {"planePass", &SceneSounds::planePass},
    {"bombFall", &SceneSounds::bombFall},
    {"coin", &SceneSounds::coin},                 {"moneyTick", &SceneSounds::moneyTick},
    {"win", &SceneSounds::win},                   {"lose", &SceneSounds::lose},
    {"claim", &SceneSounds::claim},               {"click", &SceneSounds::click},
    {"upgrade", &SceneSounds::upgrade},           {"upgradeRefused", &SceneSounds::upgradeRefused},
    {"musicDrawing", &SceneSounds::musicDrawing}, {"musicBattle", &SceneSounds::musicBattle},
};

struct SceneTuning {
  float WasteInk = 60.0f;   // ink spent per second of drawing
  float lineWidth = 0.15f;  // stroke.Width: the stroke template's width while drawing
  float Power = 50.0f;      // gun power: the launch speed, units per second
  std::map<std::string, WindowSettings> windows;  // menuGroup, inGameGroup, createGunScreen, winScreen, loseScreen
  std::string colorScheme;                        // applied at start
  eng::Vec3 StartPointRespawn{10.0f, 0.0f, 60.0f};
  ::Direction DirectionGenerateTitan = ::Direction::Top;
  SceneSounds sounds;
};

// Names of the five windows, the keys of SceneTuning::windows.
inline constexpr const char* kWindowNames[] = {"menuGroup", "inGameGroup", "createGunScreen", "winScreen", "loseScreen"};

}  // namespace Tolvik::Level
