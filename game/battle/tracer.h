// The streak a bullet draws: a thin bright line with round ends in a soft glow, laid along its
// flight, as long as the distance it covers in a few hundredths of a second and never longer than
// the way it has come. It shows only once the bullet is a little way out from the muzzle, so seen
// from behind it is a small round dot, never a slab over the crosshair.
#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace eng {
class LineRenderer;
class Rigidbody;
}  // namespace eng

class Tracer : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> streak;  // a child of the bullet carrying `core` and `glow`
  eng::Ref<eng::LineRenderer> core, glow;
  float seconds = 0.07f;  // the streak covers the flight of this long

  void Awake() override;
  void LateUpdate() override;

 private:
  eng::Ref<eng::Rigidbody> body_;
  eng::Vec3 start_{0.0f};
  bool started_ = false;
};
