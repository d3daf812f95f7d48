// Keeps the sky busy: places a random number of clouds when the scene starts, then spawns one
// more at a random spawn point after each random interval. Clouds are children of this object and
// remove themselves.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

class CloudManager : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::GameObject>> pointsRespawn;
  std::vector<eng::Template> prefabsCloud;  // each builds a cloud with a CloudController
  eng::Ref<eng::GameObject> endMoveClouds;  // only its world X is used
  int minCountBeginClouds = 0;              // included
  int maxCountBeginClouds = 0;              // excluded
  float minTimeGenerationClouds = 0.0f;
  float maxTimeGenerationClouds = 0.0f;
  float minSpeedMoveClouds = 0.0f;
  float maxSpeedMoveClouds = 0.0f;

  // Start-up clouds are placed this far towards -X of their spawn points.
  static constexpr float kBeginOffsetX = -30.0f;

  void Start() override;
  void Update() override;

 private:
  bool Configured() const;
  void SpawnCloud(int templateIndex, const eng::Vec3& position);

  float currTimeGenerationClouds = 0.0f;
  float time = 0.0f;
  bool configured_ = false;
};
