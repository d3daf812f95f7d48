/*
 * Plays a controller's states on joints found by name. LateUpdate binds what is new, takes at most
 * one transition, advances the clocks, raises clip events and then poses. The value and joint
 * lists run parallel to the controller's parameter and joint lists, so the indices held in
 * conditions and states apply to them directly. Each joint remembers its last offset from rest,
 * which Enter copies as the starting point of the next cross-fade.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Emptying both lists makes Bind start from the beginning. Otherwise it would keep the former
  // controller's values and rest poses and add only what lies beyond their sizes.
  values_.clear();
  joints_.clear();
  state_ = -1;
  if (!controller_) return;
  Bind();
  if (!controller_->states().empty()) Enter(controller_->defaultState(), 0.0f);
}

void Animator::Bind() {
  // Controllers only grow, so parameters and joints added since the last binding are appended.
  const auto& params = controller_->parameters();
  for (size_t i = values_.size(); i < params.size(); ++i) values_.push_back(params[i].defaultValue);
  const auto& names = controller_->joints();
  for (size_t i = joints_.size(); i < names.size(); ++i) {
    Joint j;
    if (Transform* t = transform().Find(names[i])) {
      j.object = Ref<GameObject>(&t->gameObject());
      j.transform = t;
      j.parent = t->parent();
      j.restRotation = t->localRotation();
      j.restPosition = t->localPosition();
    } else {
      LogWarning("Animator on '" + gameObject().name() + "': no joint '" + names[i] + "' under it");
    }
    // A joint that was not found still takes its slot, or the indices of the joints after it would
    // shift; Pose skips it.
    joints_.push_back(j);
  }
}

int Animator::Id(const std::string& name, const char* what) const {
  const int id = controller_ ? controller_->FindParameter(name) : -1;
  if (id < 0) LogWarning("Animator on '" + gameObject().name() + "': " + what + " of unknown parameter '" + name + "'");
  return id;
}

int Animator::ParameterId(const std::string& name) const { return controller_ ? controller_->FindParameter(name) : -1; }

void Animator::SetTrigger(int id) { SetFloat(id, 1.0f); }
void Animator::ResetTrigger(int id) { SetFloat(id, 0.0f); }
void Animator::SetBool(int id, bool value) { SetFloat(id, value ? 1.0f : 0.0f); }
void Animator::SetFloat(int id, float value) {
  // Catches a parameter added to the controller since the last frame. The -1 of an unknown name is
  // dropped by the range test below.
  if (controller_ && values_.size() != controller_->parameters().size()) Bind();
  if (id >= 0 && static_cast<size_t>(id) < values_.size()) values_[static_cast<size_t>(id)] = value;
}

void Animator::SetTrigger(const std::string& name) { SetTrigger(Id(name, "SetTrigger")); }
void Animator::ResetTrigger(const std::string& name) { ResetTrigger(Id(name, "ResetTrigger")); }
void Animator::SetBool(const std::string& name, bool value) { SetBool(Id(name, "SetBool"), value); }
void Animator::SetFloat(const std::string& name, float value) { SetFloat(Id(name, "SetFloat"), value); }
bool Animator::GetBool(const std::string& name) const { return GetFloat(name) != 0.0f; }
float Animator::GetFloat(const std::string& name) const {
  const int id = Id(name, "Get");
  return id >= 0 && static_cast<size_t>(id) < values_.size() ? values_[static_cast<size_t>(id)] : 0.0f;
}

void Animator::Play(const std::string& state) {
  const int s = controller_ ? controller_->FindState(state) : -1;
  if (s < 0) {
    LogWarning("Animator on '" + gameObject().name() + "': no state '" + state + "' to play");
    return;
  }
  Enter(s, 0.0f);
}

bool Animator::IsInState(const std::string& state) const { return state_ >= 0 && currentStateName() == state; }

const std::string& Animator::currentStateName() const {
  static const std::string none;
  return state_ >= 0 ? controller_->states()[static_cast<size_t>(state_)].name : none;
}

float Animator::normalizedTime() const {
  if (state_ < 0) return 0.0f;
  const auto& clip = controller_->states()[static_cast<size_t>(state_)].clip;
  // The result is not wrapped for loops: 3 s into a 2 s clip gives 1.5. A state without a clip
  // reports plain seconds, so an exit time there is in seconds as well.
  return clip ? stateTime_ / clip->length() : stateTime_;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  if (t.broken) return false;
  // A negative exit time sets no condition.
  if (t.exitTime >= 0.0f && normalizedTime() < t.exitTime) return false;
  for (const TransitionCondition& c : t.conditions) {
    const float v = values_[static_cast<size_t>(c.parameter)];
    switch (c.mode) {
      case ConditionMode::If:
        if (v == 0.0f) return false;
        break;
      case ConditionMode::IfNot:
        if (v != 0.0f) return false;
        break;
      case ConditionMode::Greater:
        if (!(v > c.threshold)) return false;
        break;
      case ConditionMode::Less:
        if (!(v < c.threshold)) return false;
        break;
    }
  }
  return true;
}

void Animator::Enter(int state, float fade) {
  for (Joint& j : joints_) {
    // These are the offsets last applied, even halfway through another fade, so the new fade
    // starts from the visible pose and nothing jumps.
    j.fromTurn = j.turn;
    j.fromShift = j.shift;
  }
  state_ = state;
  stateTime_ = 0.0f;
  fadeTime_ = 0.0f;
  fadeDuration_ = fade;
}

void Animator::TakeTransitions() {
  // Transitions from any state come first, then the current state's, each in the order added.
  const auto& transitions = controller_->transitions();
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : transitions) {
      const bool fromAny = t.from == AnimatorController::kAnyState;
      if (fromAny != (pass == 0) || (!fromAny && t.from != state_)) continue;
      // Without this, a transition from any state whose condition stays true would restart its own
      // target every frame.
      if (fromAny && t.to == state_ && !t.canTransitionToSelf) continue;
      if (!ConditionsHold(t)) continue;
      // Triggers are cleared only for the transition taken; one tested by a rejected transition
      // stays set for later frames.
      for (const TransitionCondition& c : t.conditions)
        if (controller_->parameters()[static_cast<size_t>(c.parameter)].type == ParameterType::Trigger)
          values_[static_cast<size_t>(c.parameter)] = 0.0f;
      Enter(t.to, t.duration);
      return;
    }
  }
}

void Animator::RaiseEvents(float before, float after) {
  const AnimatorState& s = controller_->states()[static_cast<size_t>(state_)];
  if (!s.clip || s.clip->events().empty() || !(after > before)) return;
  const float length = s.clip->length();
  // Each event fires once per pass over its time, for times in [before, after).
  const float first = s.clip->loop() ? std::floor(before / length) : 0.0f;
  // The cap limits one step to two passes of the clip. With a length of 2, a step from 1.9 to 2.1
  // covers passes 0 and 1, and an event at 0.05 is raised in the second, at 2.05.
  const float last = s.clip->loop() ? std::min(std::floor(after / length), first + 1.0f) : 0.0f;
  const int entered = state_;
  for (float cycle = first; cycle <= last; cycle += 1.0f) {
    for (const ClipEvent& e : s.clip->events()) {
      const float at = cycle * length + e.time;
      if (at < before || at >= after) continue;
      onClipEvent.Invoke(e.name);
      // A listener may have called Play or SetController; the remaining events belong to a state
      // that is no longer current.
      if (state_ != entered) return;
    }
  }
}

void Animator::Pose() {
  const AnimatorState& s = controller_->states()[static_cast<size_t>(state_)];
  for (Joint& j : joints_) {
    // Offsets are rebuilt from zero each frame, so a joint the clip does not move has its rest
    // pose as target and fades back to it.
    j.turn = IdentityQuat();
    j.shift = Vec3(0.0f);
  }
  if (s.clip) {
    const float length = s.clip->length();
    // Wraps into one pass: 5 s in a 2 s clip gives 1. Because floor rounds down, -0.5 gives 1.5,
    // which lets a looping clip run backwards.
    const float t = s.clip->loop() ? stateTime_ - std::floor(stateTime_ / length) * length
                                   : std::clamp(stateTime_, 0.0f, length);
    const auto& channels = s.clip->channels();
    for (size_t k = 0; k < channels.size(); ++k) {
      // AddState stored one joint index per channel in channel order, so k serves both lists.
      Joint& j = joints_[static_cast<size_t>(s.channelJoints[k])];
      const float v = channels[k].Evaluate(t, length);
      // Several turns of one joint multiply in channel order, each about axes already turned by
      // the earlier ones, so the order of channels matters. Shifts simply add up.
      if (channels[k].property == ChannelProperty::Rotation)
        j.turn = j.turn * glm::angleAxis(glm::radians(v), channels[k].axis);
      else
        j.shift += channels[k].axis * v;
    }
  }
  // A duration of zero means full weight at once and avoids dividing by zero; 0.05 s into a 0.2 s
  // fade gives 0.25.
  const float w = fadeDuration_ > 0.0f ? std::clamp(fadeTime_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
  for (Joint& j : joints_) {
    if (w < 1.0f) {
      j.turn = glm::slerp(j.fromTurn, j.turn, w);
      j.shift = glm::mix(j.fromShift, j.shift, w);
    }
    // The object is tested first because the transform is null for a joint that was not found.
    if (!j.object || j.transform->parent() != j.parent) continue;
    // Placing from the stored rest pose rather than the current one keeps offsets from piling up
    // frame after frame.
    j.transform->SetLocalPositionAndRotation(j.restPosition + j.shift, j.restRotation * j.turn);
  }
}

void Animator::LateUpdate() {
  if (!controller_) return;
  if (values_.size() != controller_->parameters().size() || joints_.size() != controller_->joints().size()) Bind();
  // Covers a controller that had no states when it was set and has gained some since.
  if (state_ < 0 && !controller_->states().empty()) Enter(controller_->defaultState(), 0.0f);
  if (state_ < 0) return;
  const float dt = Time::deltaTime;
  // Runs before the clock moves, so exit times are tested against the time reached last frame and
  // a newly entered state already advances by this frame's step.
  TakeTransitions();
  const AnimatorState& s = controller_->states()[static_cast<size_t>(state_)];
  const float before = stateTime_;
  stateTime_ += dt * speed * s.speed;
  // The speeds scale only the state's clock; a fade of 0.2 s takes as long at half speed.
  fadeTime_ += dt;
  RaiseEvents(before, stateTime_);
  // Tested again because a listener may have set a null controller during RaiseEvents, leaving no
  // state to index.
  if (state_ >= 0) Pose();
}

}  // namespace eng
