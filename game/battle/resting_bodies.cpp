/*
 * Each update adds the frame time to a group's stillness or sets it back to zero; a group that
 * reaches the limit is made kinematic and dropped from the list.
 */
#include "game/battle/resting_bodies.h"

#include <algorithm>

#include "engine/physics/rigidbody.h"

namespace {
constexpr float kStillSpeed = 0.2f;  // units per second
constexpr float kStillSpin = 0.5f;   // radians per second
constexpr float kStillTime = 0.3f;   // seconds a group lies still before it is held
}  // namespace

void RestingBodies::Watch(std::vector<eng::Ref<eng::Rigidbody>> group) {
  if (!group.empty()) groups_.push_back({std::move(group), 0.0f});
}

bool RestingBodies::Still(const Group& group) {
  for (const eng::Ref<eng::Rigidbody>& body : group.bodies) {
    // Destroyed, kinematic and sleeping bodies count as still, so a piece that is already gone
    // cannot keep its group waiting.
    if (!body || body->isKinematic() || body->IsSleeping()) continue;
    if (glm::length(body->velocity()) > kStillSpeed || glm::length(body->angularVelocity()) > kStillSpin) return false;
  }
  return true;
}

void RestingBodies::Update(float dt) {
  for (Group& group : groups_) {
    // One moving body restarts the whole group: 0.25 s of stillness falls back to 0 when a single
    // body reaches 0.3 units per second.
    group.stillFor = Still(group) ? group.stillFor + dt : 0.0f;
    if (group.stillFor < kStillTime) continue;
    for (const eng::Ref<eng::Rigidbody>& body : group.bodies)
      if (body) body->SetKinematic(true);
    group.bodies.clear();
  }
  std::erase_if(groups_, [](const Group& group) { return group.bodies.empty(); });
}
