// One titan: walks to where the gun stood when it began, takes damage from shots and bombs, and
// at zero health gives its body to the ragdoll, announces its death a second later and is removed.
#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"

namespace eng {
class Animator;
class NavMeshAgent;
class Slider;
}  // namespace eng

class RagdollController;

class TitanController : public eng::Behaviour {
 public:
  using Dead = eng::Event<void(TitanController&)>;

  // Set by the spawner right after creation, before the first frame.
  float Speed = 3.0f;
  float Health = 100.0f;
  eng::Ref<eng::GameObject> Target;  // the gun

  // Parts of the titan template.
  eng::Ref<eng::Animator> anim;
  eng::Ref<eng::NavMeshAgent> agent;
  eng::Ref<eng::Slider> healthSlider;
  // Walking speed at which the walk cycle plays at its own pace; 0 leaves the animator alone.
  float walkCycleSpeed = 0.0f;

  eng::Ref<RagdollController> ragdollController;  // looked up when the titan is created
  Dead OnDead;

  // Set when a titan reaches the gun and cleared at every departure and arrival of the ride;
  // titans themselves do not act on it.
  static inline bool IsStopMove = false;

  void Awake() override;
  void Start() override;
  void GetDamage(float damage);
  // Stops the titan where it stands and plays its idle pose (it has reached the gun).
  void AnimAttack();

  bool isStopped() const { return isStopped_; }

 private:
  eng::Sequence Removal();
  bool isStopped_ = false;
};
