// The ride of a travelling level: carries the player's rig along the level's path from one battle
// place to the next, stops at the path's triggers and turns the camera towards the places.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/level/level_records.h"

namespace eng {
class Camera;
class SplineFollower;
class SplinePath;
}  // namespace eng

class MoveInLevel : public eng::Behaviour {
 public:
  eng::Ref<eng::SplineFollower> splineFollower;  // on the rig
  float speed = 0.0f;  // follow speed along the path
  const std::vector<DirectionRespawnPoint>* ListPointsRespawn = nullptr;
  int index = 0;
  bool IsLookAt = false;

  void Awake() override;
  void Update() override;

  void SetPath(eng::SplinePath* path);
  void BeginMove();
  void StartMove();
  void StopMove();
  void EndPath();

  eng::SplinePath* path() const { return Path.Get(); }
  bool isEnd() const { return IsEnd; }

 private:
  eng::Sequence SnapToStart();
  bool HasPlace(int i) const;
  eng::Vec3 PlaceAt(int i) const;
  void LookAt(const eng::Vec3& point);

  eng::Ref<eng::SplinePath> Path;
  bool IsEnd = false;
  eng::Ref<eng::Camera> cam;
  eng::Vec3 currPos{0.0f};
};
