/*
 * Turns each frame's travel into a straight step towards the end, until the cloud is near enough
 * to destroy itself.
 */
#include "game/scenery/cloud_controller.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

void CloudController::SetEndPosition(const eng::Vec3& end) {
  const eng::Vec3 here = transform().position();
  endPosition_ = {end.x, here.y, here.z};
}

void CloudController::Update() {
  const eng::Vec3 here = transform().position();
  const eng::Vec3 toEnd = endPosition_ - here;
  const float distance = glm::length(toEnd);
  if (distance <= kArrivalDistance) {
    scene().Destroy(gameObject());
    return;
  }
  const float step = speed_ * eng::Time::deltaTime;
  // A step that would overshoot lands exactly on the end. With a step of 2 and 8 units left, the
  // cloud covers a quarter of toEnd.
  transform().SetPosition(step >= distance ? endPosition_ : here + toEnd * (step / distance));
}
