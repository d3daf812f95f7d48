// The bomber of an air strike: flies high over the battle place, dropping a bomb at a steady
// cadence alternately to either side, and is gone on arrival or as soon as the battle phase ends.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"

class Airplane : public eng::Behaviour {
 public:
  float speed = 20.0f;
  float RateOfFire = 0.25f;
  eng::Template prefabBomb;

  // Stores x and z; the bomber always flies at the same height.
  void SetEndPoint(const eng::Vec3& point);
  const eng::Vec3& endPoint() const { return endPoint_; }
  int countBomb() const { return countBomb_; }

  void Update() override;

 private:
  int countBomb_ = 0;
  eng::Vec3 endPoint_{0.0f};
  float time = 0.0f;
};
