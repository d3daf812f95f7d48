// AnimationClip: a procedural motion of a jointed body. Each channel turns a named joint around an
// axis (degrees) or shifts it along an axis (units) by a curve over the clip's time: a wave for
// cycles such as walking and breathing, or smoothed keys for one-off moves such as an attack.
// Clips may carry named events at given times, raised by the animator when it plays past them.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class ChannelProperty { Rotation, Position };

struct ClipChannel {
  std::string joint;
  ChannelProperty property = ChannelProperty::Rotation;
  Vec3 axis = kRight;  // unit axis: turns are about the joint's own rest axes, shifts in its parent's space
  // Wave: offset + amplitude * sin(360 * cycles * time / length + phase), angles in degrees.
  float amplitude = 0.0f;
  float phase = 0.0f;
  float offset = 0.0f;
  float cycles = 1.0f;
  // Keys (x = time in seconds, y = value), eased between neighbours and held past the ends; when
  // present they replace the wave.
  std::vector<Vec2> keys;

  float Evaluate(float time, float length) const;
};

struct ClipEvent {
  float time = 0.0f;
  std::string name;
};

class AnimationClip {
 public:
  // A length of at most 0 is raised to a short positive length, with a warning naming the clip.
  AnimationClip(std::string name, float length, bool loop);

  AnimationClip& Wave(std::string joint, Vec3 axis, float amplitude, float phaseDegrees = 0.0f,
                      float offset = 0.0f, float cycles = 1.0f,
                      ChannelProperty property = ChannelProperty::Rotation);
  // Keys must be in time order; they are sorted with a warning otherwise.
  AnimationClip& Keys(std::string joint, Vec3 axis, std::vector<Vec2> keys,
                      ChannelProperty property = ChannelProperty::Rotation);
  AnimationClip& AddEvent(float time, std::string name);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool loop() const { return loop_; }
  const std::vector<ClipChannel>& channels() const { return channels_; }
  const std::vector<ClipEvent>& events() const { return events_; }

 private:
  std::string name_;
  float length_;
  bool loop_;
  std::vector<ClipChannel> channels_;
  std::vector<ClipEvent> events_;
};

}  // namespace eng
