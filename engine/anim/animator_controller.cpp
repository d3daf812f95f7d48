/*
 * Builds the graph that an Animator plays: parameters, states and transitions that refer to each
 * other by index. Names are resolved at once, so states must be added before the transitions
 * between them, and parameters before the conditions that test them. AddTransition returns a
 * builder whose chained calls refine the new transition. Mistakes are logged and the chain carries
 * on.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace eng {

AnimatorTransition* AnimatorController::TransitionBuilder::transition() const {
  // The builder holds an index, which stays right when adding more transitions moves the elements
  // in memory. A negative one stands for a transition that was refused.
  return index_ >= 0 ? &controller_->transitions_[static_cast<size_t>(index_)] : nullptr;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::Add(const std::string& parameter,
                                                                                  ConditionMode mode, float threshold) {
  AnimatorTransition* t = transition();
  if (!t) return *this;
  const int p = controller_->FindParameter(parameter);
  if (p < 0) {
    const std::string from = t->from < 0 ? "Any State" : controller_->states_[static_cast<size_t>(t->from)].name;
    LogError("AnimatorController: transition " + from + " -> " +
             controller_->states_[static_cast<size_t>(t->to)].name + " names no parameter '" + parameter + "'");
    // Merely dropping the condition would leave the transition with fewer tests, and it could fire
    // when it should not. Marked broken, it is refused by the Animator's ConditionsHold.
    t->broken = true;
    return *this;
  }
  t->conditions.push_back(TransitionCondition{p, mode, threshold});
  return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::When(const std::string& parameter) {
  return Add(parameter, ConditionMode::If, 0.0f);
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::WhenNot(const std::string& parameter) {
  return Add(parameter, ConditionMode::IfNot, 0.0f);
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::WhenGreater(const std::string& parameter,
                                                                                         float threshold) {
  return Add(parameter, ConditionMode::Greater, threshold);
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::WhenLess(const std::string& parameter,
                                                                                      float threshold) {
  return Add(parameter, ConditionMode::Less, threshold);
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::AfterExitTime(float normalizedTime) {
  // Negative times are raised to 0 because the Animator reads a negative exit time as none.
  if (AnimatorTransition* t = transition()) t->exitTime = std::max(normalizedTime, 0.0f);
  return *this;
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::ToSelf(bool allowed) {
  if (AnimatorTransition* t = transition()) t->canTransitionToSelf = allowed;
  return *this;
}

int AnimatorController::AddParameter(std::string name, ParameterType type, float defaultValue) {
  // The first parameter keeps its type and default, and the caller gets its index, which remains
  // usable as an id.
  if (const int existing = FindParameter(name); existing >= 0) {
    LogWarning("AnimatorController: parameter '" + name + "' added twice; keeping the first");
    return existing;
  }
  // A trigger starts unset whatever default is passed, or it could set off a transition by itself
  // at the start.
  parameters_.push_back(AnimatorParameter{std::move(name), type, type == ParameterType::Trigger ? 0.0f : defaultValue});
  return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
  AnimatorState s;
  s.name = std::move(name);
  s.speed = speed;
  if (clip) {
    for (const ClipChannel& c : clip->channels()) {
      // Each joint name gets one slot shared by all states. Starting from an empty list, channels
      // for hip, knee and hip store the indices 0, 1, 0. New names go at the end, so indices
      // stored by earlier states, and joints already bound by an Animator, stay valid.
      auto it = std::find(joints_.begin(), joints_.end(), c.joint);
      if (it == joints_.end()) it = joints_.insert(joints_.end(), c.joint);
      s.channelJoints.push_back(static_cast<int>(it - joints_.begin()));
    }
  }
  // Moved only now, since the loop above still reads the clip.
  s.clip = std::move(clip);
  states_.push_back(std::move(s));
  return static_cast<int>(states_.size()) - 1;
}

void AnimatorController::SetDefaultState(const std::string& name) {
  const int s = FindState(name);
  // On an unknown name the previous default is kept.
  if (s < 0) {
    LogError("AnimatorController: no state '" + name + "' to start in");
    return;
  }
  defaultState_ = s;
}

AnimatorController::TransitionBuilder AnimatorController::AddTransition(const std::string& from, const std::string& to,
                                                                        float duration) {
  // An empty name also means any state, and a state actually called "Any State" cannot be chosen
  // as a source.
  const bool any = from.empty() || from == "Any State";
  const int f = any ? kAnyState : FindState(from);
  const int t = FindState(to);
  if ((!any && f < 0) || t < 0) {
    LogError("AnimatorController: transition '" + from + "' -> '" + to + "' names no such state");
    // The later calls in the chain then do nothing, so the mistake is logged once and the caller
    // needs no check.
    return TransitionBuilder(this, -1);
  }
  AnimatorTransition tr;
  tr.from = f;
  tr.to = t;
  // A negative duration becomes 0, which the Animator treats as an immediate switch.
  tr.duration = std::max(duration, 0.0f);
  transitions_.push_back(std::move(tr));
  return TransitionBuilder(this, static_cast<int>(transitions_.size()) - 1);
}

int AnimatorController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace eng
