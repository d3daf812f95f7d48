// The built-in player for --autoplay. It looks at the scene the way a person looks at the screen
// and acts only by queuing touches into the input state: it traces the level's pattern within the
// ink budget, confirms, drags the aim onto the nearest titan, launches the air strike when it is
// ready and presses the claim buttons of the result windows.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/content/content.h"
#include "game/scene/scene_parts.h"

namespace eng {
class Button;
}
class TitanController;

namespace app {

class AutoPlayer {
 public:
  AutoPlayer(const Tolvik::Level::SceneParts& parts, const Tolvik::Level::Content& content, bool toLose = false);

  // Queues this frame's touches; call before each frame of the scene.
  void Step();

 private:
  enum class Mode { Watching, Tracing, Confirming, Aiming };

  bool TapWhenReady(eng::Button* button);
  void StartTracing();
  void Trace();
  void Aim();
  // The point nearest `wanted` where the line of sight from `from` meets `titan` (of `height`).
  eng::Vec3 InSight(const TitanController& titan, const eng::Vec3& from, const eng::Vec3& wanted, float height);
  void LookAway();
  // Puts the finger down at `at` unless it is down already; true when it went down now.
  bool Press(const eng::Vec2& at);
  void Release();
  eng::Vec2 ToScreen(const eng::Vec3& world) const;

  Tolvik::Level::SceneParts parts_;
  const Tolvik::Level::Content& content_;
  bool toLose_;
  Mode mode_ = Mode::Watching;
  bool holding_ = false;
  eng::Vec2 finger_{0.0f};
  int tapCooldown_ = 0;         // frames to wait after a tap before the next one
  int raidWait_ = 0;            // frames to wait before the air-strike button is tried again
  eng::Vec2 sightOffset_{0.0f};  // where on the titan the aim last found a visible part
  int searchWait_ = 0;          // frames to wait before searching for a visible part again
  int sightFrame_ = 0;          // counts the looks at the aim point
  std::vector<eng::Vec2> route_;  // screen points of the trace still to go
  size_t routeAt_ = 0;
  eng::Ref<eng::Button> confirm_;  // the draw-the-weapon window's confirm button, found by sight once
};

}  // namespace app
