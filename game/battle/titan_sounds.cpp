/*
 * Adds up the ground covered frame by frame and plays a step for each full stride, until the
 * ragdoll controller reports the death; one fall sound then ends its work.
 */
#include "game/battle/titan_sounds.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/battle/ragdoll_controller.h"
#include "game/battle/titan_controller.h"

float TitanSounds::VolumeAt(float distance) const {
  // With the default 15 m, a sound 30 m away plays at 0.5, and from 150 m on it stays at the floor
  // of 0.1.
  return distance <= fullVolumeWithin ? 1.0f : std::max(0.1f, fullVolumeWithin / distance);
}

void TitanSounds::Start() {
  controller_ = GetComponent<TitanController>();
  last_ = transform().position();
}

float TitanSounds::VolumeHere() const {
  const eng::Camera* camera = eng::Camera::main();
  return camera ? VolumeAt(glm::distance(camera->transform().position(), transform().position())) : 1.0f;
}

void TitanSounds::Update() {
  const TitanController* titan = controller_.Get();
  if (!titan || fallen_) return;
  if (titan->ragdollController && titan->ragdollController->dead) {
    fallen_ = true;
    eng::Audio::Play(fallSound, VolumeHere());
    return;
  }
  const eng::Vec3 at = transform().position();
  walked_ += glm::distance(eng::Vec2(at.x, at.z), eng::Vec2(last_.x, last_.z));
  last_ = at;
  // A titan scaled to 1.5 steps every 3.3 m. The excess is dropped below, so a long jump within
  // one frame gives one step.
  if (walked_ < stride * transform().localScale().y) return;
  walked_ = 0.0f;
  eng::Audio::Play(stepSound, 0.8f * VolumeHere());
}
