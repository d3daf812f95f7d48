/*
 * Stretches a streak of light behind a flying bullet, recomputed every frame from its body's speed
 * and the distance flown. Awake finds the body and hides the streak; LateUpdate then decides
 * whether it shows and gives both lines the same two end points.
 */
#include "game/battle/tracer.h"

#include <algorithm>
#include <array>

#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"

namespace {
constexpr float kShortest = 0.15f;  // a streak shorter than this is not shown
constexpr float kClearOfMuzzle = 3.0f;  // world units a bullet flies before its streak shows
}  // namespace

void Tracer::Awake() {
  body_ = GetComponent<eng::Rigidbody>();
  if (streak) streak->SetActive(false);
}

void Tracer::LateUpdate() {
  if (!streak || !body_) return;
  const eng::Vec3 at = transform().position();
  // The first frame only marks the start: the distance flown is 0, so the streak stays hidden.
  if (!started_) {
    start_ = at;
    started_ = true;
  }
  const eng::Vec3 velocity = body_->velocity();
  const float speed = glm::length(velocity);
  const float flown = glm::distance(at, start_);
  // At speed 100 and 0.07 seconds the streak wants 7 units; after 8 units of flight it gets 5,
  // after 12 the full 7. Nearer than 3 units the result is negative and hides it.
  const float length = std::min(speed * seconds, flown - kClearOfMuzzle);
  const bool shown = length > kShortest;
  if (streak->activeSelf() != shown) streak->SetActive(shown);
  // Also guards the division below: a bullet at rest has no length to show and leaves here.
  if (!shown) return;
  const std::array<eng::Vec3, 2> points{at - velocity / speed * length, at};
  for (eng::LineRenderer* line : {core.Get(), glow.Get()})
    if (line) line->SetPositions(points);
}
