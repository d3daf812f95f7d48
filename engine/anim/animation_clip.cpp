/*
 * Builds clips out of wave and key channels and evaluates a channel's curve at a given time. Wave,
 * Keys and AddEvent each append and return the clip, so calls can be chained. The constructor
 * settles the length first, because AddEvent clamps to it and wave evaluation divides by it.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/log.h"

namespace eng {
namespace {

constexpr float kShortestClip = 1e-3f;

Vec3 UnitAxis(const Vec3& axis, const std::string& clip, const std::string& joint) {
  const float len = glm::length(axis);
  if (len > 1e-6f) return axis / len;
  LogWarning("AnimationClip '" + clip + "': joint '" + joint + "' has a zero axis; using the X axis");
  return kRight;
}

}  // namespace

float ClipChannel::Evaluate(float time, float length) const {
  if (keys.empty()) {
    // With 2 cycles, a length of 1 s and no phase, time 0.125 gives a quarter turn, so the result
    // is offset + amplitude.
    const float angle = 2.0f * std::numbers::pi_v<float> * cycles * time / length + glm::radians(phase);
    return offset + amplitude * std::sin(angle);
  }
  if (time <= keys.front().x) return keys.front().y;
  if (time >= keys.back().x) return keys.back().y;
  // Finds the first key later than the time. The two tests above rule out times at or past the
  // ends, so both neighbours exist.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Vec2& k) { return t < k.x; });
  const Vec2& b = *next;
  const Vec2& a = *(next - 1);
  const float span = b.x - a.x;
  const float f = span > 0.0f ? (time - a.x) / span : 1.0f;
  // The easing has zero slope at each key: between values 0 and 10, a quarter of the way gives
  // 1.5625 rather than 2.5.
  return a.y + (b.y - a.y) * (f * f * (3.0f - 2.0f * f));
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {
  // Written as a negation so that a NaN length is caught too.
  if (!(length_ > kShortestClip)) {
    LogWarning("AnimationClip '" + name_ + "': length " + std::to_string(length) + " is not positive; using " +
               std::to_string(kShortestClip) + " s");
    length_ = kShortestClip;
  }
}

AnimationClip& AnimationClip::Wave(std::string joint, Vec3 axis, float amplitude, float phaseDegrees, float offset,
                                   float cycles, ChannelProperty property) {
  ClipChannel c;
  // Must come before the move below, since the warning names the joint.
  c.axis = UnitAxis(axis, name_, joint);
  c.joint = std::move(joint);
  c.property = property;
  c.amplitude = amplitude;
  c.phase = phaseDegrees;
  c.offset = offset;
  c.cycles = cycles;
  channels_.push_back(std::move(c));
  return *this;
}

AnimationClip& AnimationClip::Keys(std::string joint, Vec3 axis, std::vector<Vec2> keys, ChannelProperty property) {
  const auto byTime = [](const Vec2& a, const Vec2& b) { return a.x < b.x; };
  if (!std::is_sorted(keys.begin(), keys.end(), byTime)) {
    LogWarning("AnimationClip '" + name_ + "': keys of joint '" + joint + "' are not in time order; sorted");
    // A stable sort keeps keys that share a time in the order given, which decides the direction
    // of a sudden step.
    std::stable_sort(keys.begin(), keys.end(), byTime);
  }
  ClipChannel c;
  c.axis = UnitAxis(axis, name_, joint);
  c.joint = std::move(joint);
  c.property = property;
  c.keys = std::move(keys);
  channels_.push_back(std::move(c));
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name) {
  events_.push_back(ClipEvent{std::clamp(time, 0.0f, length_), std::move(name)});
  return *this;
}

}  // namespace eng
