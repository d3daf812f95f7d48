// HintBob: makes a hint hand tap in place, moving it back and forth along a direction and pulsing
// its size, so it reads as "press here".
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

class HintBob : public eng::Behaviour {
 public:
  eng::Vec2 direction{0.0f, 1.0f};  // towards what the hand points at
  float distance = 18.0f;           // reference pixels of the tap movement
  float period = 0.9f;              // seconds per tap

  void OnEnable() override;
  void Update() override;

 private:
  eng::Ref<eng::RectTransform> rect_;
  eng::Vec2 rest_{0.0f};
  float phase_ = 0.0f;
};
