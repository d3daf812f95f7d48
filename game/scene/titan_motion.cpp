/*
 * Assembles the walk and idle clips from waves on named bones and joins them in one controller,
 * built once and shared by the titan templates.
 */
#include "game/scene/titan_motion.h"

#include "engine/anim/animation_clip.h"

namespace Tolvik::Level {
namespace {

std::shared_ptr<const eng::AnimatorController> Build() {
  const eng::Vec3 pitch = eng::kRight;
  const eng::Vec3 twist = eng::kUp;
  const eng::Vec3 roll = eng::kForward;

  // One stride of each leg per cycle; arms swing against the legs, the hips bob twice.
  auto walk = std::make_shared<eng::AnimationClip>("Walk", 1.3f, true);
  // Opposite limbs run 180 degrees apart, so the left thigh swings with the right arm. The shins'
  // offset of 24 exceeds their swing of 22, keeping the knees bent between 2 and 46 degrees; a
  // smaller offset would bend them backwards. The last wave shifts the hips along the up axis, so
  // its 0.09 is a distance, not an angle.
  walk->Wave("ThighL", pitch, 28.0f, 0.0f)
      .Wave("ThighR", pitch, 28.0f, 180.0f)
      .Wave("ShinL", pitch, 22.0f, 90.0f, 24.0f)
      .Wave("ShinR", pitch, 22.0f, 270.0f, 24.0f)
      .Wave("FootL", pitch, 12.0f, 60.0f, -6.0f)
      .Wave("FootR", pitch, 12.0f, 240.0f, -6.0f)
      .Wave("UpperArmL", pitch, 24.0f, 180.0f)
      .Wave("UpperArmR", pitch, 24.0f, 0.0f)
      .Wave("UpperArmL", roll, 4.0f, 0.0f, -8.0f)
      .Wave("UpperArmR", roll, 4.0f, 0.0f, 8.0f)
      .Wave("ForearmL", pitch, 10.0f, 200.0f, -22.0f)
      .Wave("ForearmR", pitch, 10.0f, 20.0f, -22.0f)
      .Wave("Spine", twist, 7.0f, 0.0f)
      .Wave("Spine", pitch, 2.0f, 0.0f, -6.0f, 2.0f)
      .Wave("Head", twist, 4.0f, 180.0f)
      .Wave("Hips", twist, 6.0f, 180.0f)
      .Wave("Hips", twist, 0.09f, 90.0f, 0.0f, 2.0f, eng::ChannelProperty::Position);

  // Standing at the gun: slow breathing with the arms raised a little.
  auto idle = std::make_shared<eng::AnimationClip>("Idle", 2.4f, true);
  idle->Wave("Spine", pitch, 2.5f, 0.0f, -4.0f)
      .Wave("Head", pitch, 3.0f, 90.0f, 6.0f)
      .Wave("UpperArmL", pitch, 3.0f, 0.0f, -20.0f)
      .Wave("UpperArmR", pitch, 3.0f, 0.0f, -20.0f)
      .Wave("UpperArmL", roll, 2.0f, 90.0f, -14.0f)
      .Wave("UpperArmR", roll, 2.0f, 90.0f, 14.0f)
      .Wave("ForearmL", pitch, 4.0f, 0.0f, -45.0f)
      .Wave("ForearmR", pitch, 4.0f, 0.0f, -45.0f)
      .Wave("Hips", twist, 0.05f, 0.0f, 0.0f, 1.0f, eng::ChannelProperty::Position);

  // The strings here must match: the transition finds its state and trigger by name. No transition
  // leads back from Idle to Walk.
  auto controller = std::make_shared<eng::AnimatorController>();
  controller->AddParameter("Idle", eng::ParameterType::Trigger);
  controller->AddState("Walk", walk);
  controller->AddState("Idle", idle);
  controller->AddTransition("Any State", "Idle", 0.3f).When("Idle");
  return controller;
}

}  // namespace

// The controller is const because titans share it; a change made for one kind would show in the
// others.
std::shared_ptr<const eng::AnimatorController> TitanMotion() {
  static const std::shared_ptr<const eng::AnimatorController> motion = Build();
  return motion;
}

}  // namespace Tolvik::Level
