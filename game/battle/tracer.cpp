/*
 * Measures each frame how far the bullet has come and how fast it flies, then stretches the streak
 * back from its present position, or hides it.
 */
#include "game/battle/tracer.h"

#include <algorithm>

#include "engine/physics/rigidbody.h"

namespace {
constexpr float kShortest = 0.15f;  // a streak shorter than this is not shown
}

void Tracer::Awake() {
  body_ = GetComponent<eng::Rigidbody>();
  if (streak) streak->SetActive(false);
}

void Tracer::LateUpdate() {
  if (!streak || !body_) return;
  const eng::Vec3 at = transform().position();
  if (!started_) {
    // Taken in the first LateUpdate, so the distance is 0 in that frame and the streak stays
    // hidden.
    start_ = at;
    started_ = true;
  }
  const eng::Vec3 velocity = body_->velocity();
  const float speed = glm::length(velocity);
  // At speed 600 and 0.07 s the streak could be 42 units long, but 10 units into the flight it is
  // 10.
  const float length = std::min(speed * seconds, glm::distance(at, start_));
  const bool shown = length > kShortest;
  if (streak->activeSelf() != shown) streak->SetActive(shown);
  if (!shown) return;
  // A shown streak has a length above kShortest, so speed is not zero in this division.
  const eng::Vec3 direction = velocity / speed;
  eng::Transform& bar = streak->transform();
  // The bar is centred half its length behind the bullet, which puts its front end at the bullet.
  bar.SetPositionAndRotation(at - direction * (length * 0.5f), eng::LookRotation(direction));
  bar.SetLocalScale(eng::Vec3(thickness, thickness, length));
}
