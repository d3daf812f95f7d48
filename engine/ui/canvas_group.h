// CanvasGroup: fades and gates a whole UI subtree. Alpha multiplies into everything drawn below it;
// interactable and blocksRaycasts switch off presses for the subtree. Nested groups combine: alphas
// multiply, and a flag is on only when every enclosing group has it on.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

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

  // The groups over one object, found once and searched for again only after its own chain of
  // parents changed or a group came or went: for what asks every frame (buttons).
  class Chain {
   public:
    Effective For(const GameObject& object);

   private:
    bool SameAncestry(const GameObject& object) const;
    std::vector<Ref<CanvasGroup>> groups_;
    std::vector<const Transform*> ancestry_;  // the object's transform and its parents, as last found
    uint64_t reparentings_ = ~uint64_t{0};
    uint64_t groupChanges_ = ~uint64_t{0};
  };

  CanvasGroup() { ++changes_; }
  void Awake() override;
  void OnDestroy() override { ++changes_; }

 private:
  static Effective Combine(Effective e, const CanvasGroup& g);
  static inline uint64_t changes_ = 0;
  float alpha_ = 1.0f;
};

}  // namespace eng
