// One drifting cloud: moves along world X at its own speed towards the end X, at the height and
// depth it was created at, and removes itself once it arrives.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

class CloudController : public eng::Behaviour {
 public:
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  // Keeps only the X of `end`: the cloud stays at its current world height and depth.
  void SetEndPosition(const eng::Vec3& end);

  void Update() override;

  // Within this distance of its end position a cloud is removed.
  static constexpr float kArrivalDistance = 0.5f;

 private:
  float speed_ = 0.0f;
  eng::Vec3 endPosition_{0.0f};
};
