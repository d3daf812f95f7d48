// AnimatorController: the shared description of how a body animates — parameters (triggers,
// bools, floats), states that each play a clip, and transitions between states guarded by
// conditions on the parameters. Built once in code and shared by every Animator that uses it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace eng {

enum class ParameterType { Trigger, Bool, Float };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Trigger;
  float defaultValue = 0.0f;
};

enum class ConditionMode {
  If,       // trigger set, or bool true
  IfNot,    // bool false
  Greater,  // float above the threshold
  Less,     // float below the threshold
};

struct TransitionCondition {
  int parameter = 0;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  int from = -1;  // kAnyState: taken from whichever state plays
  int to = 0;
  float duration = 0.2f;   // seconds of cross-fade
  float exitTime = -1.0f;  // when at least 0: only once the source has played this many lengths
  bool canTransitionToSelf = false;
  bool broken = false;  // named an unknown parameter: never taken
  std::vector<TransitionCondition> conditions;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1.0f;
  std::vector<int> channelJoints;  // per clip channel: index into the controller's joints
};

class AnimatorController {
 public:
  static constexpr int kAnyState = -1;

  // Adds conditions to the transition just made; a condition on an unknown parameter is logged
  // and keeps the transition from ever being taken.
  class TransitionBuilder {
   public:
    TransitionBuilder& When(const std::string& parameter);  // trigger set or bool true
    TransitionBuilder& WhenNot(const std::string& parameter);
    TransitionBuilder& WhenGreater(const std::string& parameter, float threshold);
    TransitionBuilder& WhenLess(const std::string& parameter, float threshold);
    TransitionBuilder& AfterExitTime(float normalizedTime);
    TransitionBuilder& ToSelf(bool allowed = true);

   private:
    friend class AnimatorController;
    TransitionBuilder(AnimatorController* c, int index) : controller_(c), index_(index) {}
    TransitionBuilder& Add(const std::string& parameter, ConditionMode mode, float threshold);
    AnimatorTransition* transition() const;
    AnimatorController* controller_;
    int index_;  // -1 when the transition could not be made
  };

  int AddParameter(std::string name, ParameterType type, float defaultValue = 0.0f);
  // The first state added is the default one.
  int AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
  void SetDefaultState(const std::string& name);
  // `from` may be "Any State" (or empty) for a transition from whichever state plays. Unknown
  // state names are logged and make no transition.
  TransitionBuilder AddTransition(const std::string& from, const std::string& to, float duration = 0.2f);

  int FindParameter(const std::string& name) const;
  int FindState(const std::string& name) const;

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  const std::vector<std::string>& joints() const { return joints_; }
  int defaultState() const { return defaultState_; }

 private:
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::vector<std::string> joints_;
  int defaultState_ = 0;
};

}  // namespace eng
