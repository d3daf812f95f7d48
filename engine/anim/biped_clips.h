// Ready-made procedural motion for a jointed two-legged, two-armed body: a walk cycle, a
// breathing idle and an overhead smash, and a controller that plays them. It starts in "Walk";
// the triggers "Walk", "Idle" and "Attack" switch to the state of that name from any state.
// The Attack clip raises the clip event "Hit" when its blow lands, then returns to Idle.
#pragma once
#include <memory>
#include <string>

#include "engine/anim/animator_controller.h"

namespace eng {

// Names of the joints under the animated object. Legs and arms turn about their X axis, so a
// limb hanging down swings forwards and backwards.
struct BipedJoints {
  std::string hips = "Hips";
  std::string spine = "Spine";
  std::string head = "Head";
  std::string leftLeg = "LeftLeg";
  std::string rightLeg = "RightLeg";
  std::string leftArm = "LeftArm";
  std::string rightArm = "RightArm";
};

struct BipedMotion {
  float stepSeconds = 1.0f;    // one full walk cycle: a step with each leg
  float legSwing = 28.0f;      // degrees forwards and back
  float armSwing = 20.0f;
  float hipBob = 0.08f;        // units up and down, twice a cycle
  float attackSeconds = 1.2f;
};

std::shared_ptr<AnimationClip> BipedWalk(const BipedJoints& joints, const BipedMotion& motion = {});
std::shared_ptr<AnimationClip> BipedIdle(const BipedJoints& joints, const BipedMotion& motion = {});
std::shared_ptr<AnimationClip> BipedAttack(const BipedJoints& joints, const BipedMotion& motion = {});
std::shared_ptr<const AnimatorController> BipedController(const BipedJoints& joints = {},
                                                          const BipedMotion& motion = {});

}  // namespace eng
