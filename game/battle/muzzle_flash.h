// The flash at the front end of the drawn gun: a soft round glow that shows for a moment at every
// shot, a little bigger or smaller each time. The gun's spark burst rides on it.
#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace eng {
class ParticleSystem;
}

class MuzzleFlash : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> star;      // hidden between shots
  eng::Ref<eng::ParticleSystem> glow;  // on the star; one particle is one flash
  float size = 0.1f;                   // across, world units
  float seconds = 0.05f;

  // One shot's flash.
  void Fire();
  // Moves the flash to the front end of the drawing carried under `gun`: the middle of the stroke
  // points that reach furthest along `forward`. Stays put when nothing is drawn.
  void PlaceAtFrontEnd(const eng::Transform& gun, const eng::Vec3& forward);

  void Awake() override;
  void Update() override;

 private:
  float left_ = 0.0f;
  int shots_ = 0;
};
