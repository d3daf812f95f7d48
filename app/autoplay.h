// The built-in player for --autoplay. It acts as a finger on what the screen shows, in screen
// pixels: it finds the pattern's outline through the camera that shows it and traces it with one
// long press at a finger's pace, taps buttons found by their on-screen rectangles with presses held
// for a moment, and aims by dragging until the crosshair sits on the nearest titan it can see. It
// launches the air strike when it is ready and claims the result windows. Every pace is in seconds,
// so it plays the same at any frame rate; the casual skill reacts late, aims a few pixels off and
// moves its finger only about 15 times a second.
#pragma once
#include <random>
#include <vector>

#include "app/options.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/content/content.h"
#include "game/scene/scene_parts.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng
class TitanController;
class AirRaid;
class CreateGunScreen;

namespace app {

class AutoPlayer {
 public:
  AutoPlayer(const Tolvik::Level::SceneParts& parts, const Tolvik::Level::Content& content, bool toLose = false,
             AutoplaySkill skill = AutoplaySkill::Expert);

  // Queues this frame's touches; call before each frame of the scene.
  void Step();

  // How a skill plays, in seconds and screen pixels.
  struct Skill {
    float reaction;      // from a new titan to the first drag towards it
    float aimOffPixels;  // how far off the titan the aim settles
    float moveEvery;     // seconds between two moves of the finger while aiming (0: every frame)
    float traceSpeed;    // fastest trace, in screen heights per second
    float tapHold;       // how long a tap holds the button down
  };
  static Skill For(AutoplaySkill skill);

 private:
  enum class Mode { Watching, Tracing, Confirming, Aiming };

  bool TapWhenReady(eng::Button* button);
  bool StartTracing();
  void Trace(float dt);
  void Aim(float dt);
  // The point nearest `wanted` where the line of sight from `from` meets `titan` (of `height`).
  eng::Vec3 InSight(const TitanController& titan, const eng::Vec3& from, const eng::Vec3& wanted, float height);
  void LookAway();
  // Puts the finger down at `at` unless it is down already; true when it went down now.
  bool Press(const eng::Vec2& at);
  void MoveTo(const eng::Vec2& at);
  void Release();
  eng::Vec2 ToScreen(const eng::Vec3& world) const;

  Tolvik::Level::SceneParts parts_;
  const Tolvik::Level::Content& content_;
  bool toLose_;
  Skill skill_;
  Mode mode_ = Mode::Watching;
  bool holding_ = false;
  eng::Vec2 finger_{0.0f};
  float tapLeft_ = 0.0f;      // seconds the tapping finger still holds the button
  float waitLeft_ = 0.0f;     // seconds to wait after a tap before the next action
  float raidWait_ = 0.0f;     // seconds before the air-strike button is tried again
  float moveWait_ = 0.0f;     // seconds before the aiming finger moves again
  float reactLeft_ = 0.0f;    // seconds before the player reacts to the titan it now looks at
  // The titan looked at. A handle, not an address: a titan built later where a destroyed one lay
  // is a new titan to react to.
  eng::Ref<const TitanController> lookingAt_;
  bool lookingAtOne_ = false;  // whether the last look found a titan (it may be gone since)
  eng::Vec2 aimOff_{0.0f};    // the casual player's miss, in pixels, for the current titan
  eng::Vec2 sightOffset_{0.0f};  // where on the titan the aim last found a visible part
  float searchWait_ = 0.0f;      // seconds before searching for a visible part again
  int sightFrame_ = 0;           // counts the looks at the aim point
  std::vector<eng::Vec2> route_;  // the pattern's outline on screen, closed
  float routeLength_ = 0.0f;      // its length in pixels
  float along_ = 0.0f;            // how far the finger has traced it
  float traceSpeed_ = 0.0f;       // pixels per second of this trace
  eng::Ref<eng::Button> confirm_;  // the draw-the-weapon window's confirm button, found by sight once
  eng::Ref<eng::GameObject> pattern_;  // the pattern picture in front of the drawing camera
  eng::Ref<AirRaid> raid_;             // the battle window's air strike, found once (found only while shown)
  eng::Ref<CreateGunScreen> gunScreen_;  // the draw-the-weapon window, found once
  eng::Ref<eng::Button> roadHintButton_;  // the road hint's button, found once it shows
  std::mt19937 random_{7};
};

}  // namespace app
