// A titan's sounds: a heavy footstep for every stride it walks, louder the closer it is to the
// camera, and its fall when it dies.
#pragma once
#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class TitanController;

class TitanSounds : public eng::Behaviour {
 public:
  eng::SoundId stepSound = eng::kNoSound;
  eng::SoundId fallSound = eng::kNoSound;
  float stride = 2.2f;             // metres walked between two footsteps, at the standard height
  float fullVolumeWithin = 15.0f;  // metres from the camera; farther steps fade with distance

  void Start() override;
  void Update() override;

  // The volume of a sound made `distance` metres from the camera.
  float VolumeAt(float distance) const;

 private:
  float VolumeHere() const;  // looks the camera up: only when a sound is due

  eng::Ref<TitanController> controller_;
  eng::Vec3 last_{0.0f};
  float walked_ = 0.0f;
  bool fallen_ = false;
};
