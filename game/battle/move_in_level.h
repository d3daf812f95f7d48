// Rides the player along a travelling level's path from one battle place to the next.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "game/level/level_records.h"

class MoveInLevel : public eng::Behaviour {
 public:
  bool IsLookAt = false;  // keep turning the camera towards the next battle place
  float speed = 0.0f;     // follow speed along the path
  const std::vector<DirectionRespawnPoint>* ListPointsRespawn = nullptr;
};
