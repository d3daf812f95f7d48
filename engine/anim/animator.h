// Animator: plays an AnimatorController on the jointed body under its object. Each frame (after
// the movers) it takes the first transition whose conditions hold, cross-fades into the new
// state, and poses the joints: a joint's pose is its rest pose turned and shifted by the state's
// clip. Joints that leave the body (a limb knocked loose) are no longer posed.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace eng {

class Animator : public Behaviour {
 public:
  // Multiplies the speed of every state.
  float speed = 1.0f;
  // Raised with the event's name when the playing clip passes one of its events.
  Event<void(const std::string&)> onClipEvent;

  // Starts in the controller's default state and finds the joints by name under this object;
  // the rest pose is the joints' placement now.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // By name (logged when unknown) or by the id from ParameterId, for calls made every frame.
  int ParameterId(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetTrigger(int id);
  void ResetTrigger(int id);
  void SetBool(int id, bool value);
  void SetFloat(int id, float value);

  // Jumps straight into a state, with no cross-fade.
  void Play(const std::string& state);
  bool IsInState(const std::string& state) const;
  const std::string& currentStateName() const;
  // Lengths of the current clip played since the state was entered.
  float normalizedTime() const;
  bool isInTransition() const { return fadeDuration_ > 0.0f && fadeTime_ < fadeDuration_; }

  void LateUpdate() override;

 private:
  struct Joint {
    Ref<GameObject> object;  // none when the joint was not found
    Transform* transform = nullptr;
    Transform* parent = nullptr;  // at binding; a joint moved elsewhere is left alone
    Quat restRotation = IdentityQuat();
    Vec3 restPosition{0.0f};
    Quat turn = IdentityQuat();  // offset from rest applied last frame
    Vec3 shift{0.0f};
    Quat fromTurn = IdentityQuat();  // offsets the cross-fade starts from
    Vec3 fromShift{0.0f};
  };
  void Bind();
  int Id(const std::string& name, const char* what) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  void Enter(int state, float fade);
  void TakeTransitions();
  void RaiseEvents(float before, float after);
  void Pose();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> values_;
  std::vector<Joint> joints_;
  int state_ = -1;
  float stateTime_ = 0.0f;
  float fadeTime_ = 0.0f;
  float fadeDuration_ = 0.0f;
};

}  // namespace eng
