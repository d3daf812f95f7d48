// CanvasGroup: fades and gates a whole UI subtree. Alpha multiplies into everything drawn below it;
// interactable and blocksRaycasts switch off presses for the subtree. Nested groups combine: alphas
// multiply, and a flag is on only when every enclosing group has it on.
#pragma once
#include "engine/core/component.h"

namespace eng {

class CanvasGroup final : public Component {
 public:
  float alpha() const { return alpha_; }
  // Clamped to 0..1 (a tween with overshoot can ask for more).
  void SetAlpha(float value);

  bool interactable = true;
  // Off: the subtree is invisible to presses, which reach whatever lies behind it.
  bool blocksRaycasts = true;

  // Combined over this object and its ancestors (objects without a group count as 1 / on).
  struct Effective {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effective For(const GameObject& object);

  void Awake() override;

 private:
  float alpha_ = 1.0f;
};

}  // namespace eng
