// A short, small shake of the camera when a grenade or a bomb goes off: it fades out within a
// fraction of a second and is weaker for blasts further away. The camera always comes back to
// exactly where it was.
#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

class CameraShake : public eng::Behaviour {
 public:
  static inline eng::Ref<CameraShake> instance;

  float duration = 0.3f;  // seconds a full shake takes to fade

  // Shakes the camera by up to `strength` units for a blast at `at`.
  static void Kick(float strength, const eng::Vec3& at);
  // Ends the shake at once, with the camera back where it was, before it is placed anew.
  static void Stop();

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Settle();

  float strength_ = 0.0f;
  float left_ = 0.0f;
  eng::Vec3 offset_{0.0f};  // what the shake added to the camera's local position
};
