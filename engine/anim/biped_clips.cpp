/*
 * Builds the walk, idle and attack clips channel by channel from joint names and motion sizes,
 * then wires them into a controller. BipedController calls the three clip builders itself, so each
 * call gives a new controller with its own clips. Triggers and states share their names, which
 * lets one loop make the transitions that lead in from any state.
 */
#include "engine/anim/biped_clips.h"

#include <vector>

namespace eng {

std::shared_ptr<AnimationClip> BipedWalk(const BipedJoints& j, const BipedMotion& m) {
  auto clip = std::make_shared<AnimationClip>("Walk", m.stepSeconds, true);
  // Legs swing in opposition, each arm with the opposite leg; the hips dip at every footfall.
  clip->Wave(j.leftLeg, kRight, m.legSwing)
      .Wave(j.rightLeg, kRight, m.legSwing, 180.0f)
      .Wave(j.leftArm, kRight, m.armSwing, 180.0f)
      .Wave(j.rightArm, kRight, m.armSwing)
      .Wave(j.hips, kUp, m.hipBob, 90.0f, 0.0f, 2.0f, ChannelProperty::Position)
      .Wave(j.spine, kUp, 4.0f)
      .Wave(j.head, kRight, 2.0f, 90.0f, 0.0f, 2.0f);
  return clip;
}

std::shared_ptr<AnimationClip> BipedIdle(const BipedJoints& j, const BipedMotion&) {
  auto clip = std::make_shared<AnimationClip>("Idle", 3.0f, true);
  // Slow breathing: the chest rises and the arms drift a little.
  clip->Wave(j.spine, kRight, 2.0f)
      .Wave(j.head, kRight, 1.5f, 60.0f)
      .Wave(j.leftArm, Vec3(0, 0, 1), 3.0f, 0.0f, -4.0f)
      .Wave(j.rightArm, Vec3(0, 0, 1), 3.0f, 180.0f, 4.0f)
      .Wave(j.hips, kUp, 0.02f, 0.0f, 0.0f, 1.0f, ChannelProperty::Position);
  return clip;
}

std::shared_ptr<AnimationClip> BipedAttack(const BipedJoints& j, const BipedMotion& m) {
  const float t = m.attackSeconds;
  // Every key time is a fraction of the length, so the blow keeps its shape at any speed. At 1.2
  // seconds the arms are highest at 0.72 s and land at 0.864 s; arms, lean and the "Hit" event
  // share the 0.72 fraction and must move together.
  auto clip = std::make_shared<AnimationClip>("Attack", t, false);
  // Both arms rise overhead, the body leans back, then everything comes down in one blow.
  const std::vector<Vec2> arms = {{0.0f, 0.0f}, {0.45f * t, -160.0f}, {0.6f * t, -170.0f}, {0.72f * t, 10.0f},
                                  {t, 0.0f}};
  const std::vector<Vec2> lean = {{0.0f, 0.0f}, {0.5f * t, -12.0f}, {0.72f * t, 20.0f}, {t, 0.0f}};
  clip->Keys(j.leftArm, kRight, arms).Keys(j.rightArm, kRight, arms).Keys(j.spine, kRight, lean);
  clip->AddEvent(0.72f * t, "Hit");
  return clip;
}

std::shared_ptr<const AnimatorController> BipedController(const BipedJoints& joints, const BipedMotion& motion) {
  auto c = std::make_shared<AnimatorController>();
  // Transitions look up parameters and states by name, so both are added first. "Walk" leads the
  // states because the first one added is the default.
  for (const char* name : {"Walk", "Idle", "Attack"}) c->AddParameter(name, ParameterType::Trigger);
  c->AddState("Walk", BipedWalk(joints, motion));
  c->AddState("Idle", BipedIdle(joints, motion));
  c->AddState("Attack", BipedAttack(joints, motion));
  for (const char* name : {"Walk", "Idle", "Attack"}) c->AddTransition("Any State", name, 0.25f).When(name);
  c->AddTransition("Attack", "Idle", 0.3f).AfterExitTime(1.0f);
  return c;
}

}  // namespace eng
