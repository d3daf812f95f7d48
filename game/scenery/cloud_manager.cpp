/*
 * Checks the scene setup once, then feeds clouds into the sky from a timer. Start stores the
 * verdict in configured_, which Update tests before it touches the lists. Both pick a random
 * template and spawn point and pass them to SpawnCloud, which gives the new cloud its speed and
 * end.
 */
#include "game/scenery/cloud_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/scenery/cloud_controller.h"

bool CloudManager::Configured() const {
  const char* problem = nullptr;
  if (pointsRespawn.empty())
    problem = "no spawn points";
  else if (prefabsCloud.empty())
    problem = "no cloud templates";
  else if (!endMoveClouds)
    problem = "no end marker";
  // The !problem test keeps the first problem found, so the log names one cause.
  for (const auto& point : pointsRespawn)
    if (!problem && !point) problem = "a spawn point that no longer exists";
  if (problem) eng::LogError("CloudManager on '" + gameObject().name() + "': " + problem + "; no clouds will drift");
  return problem == nullptr;
}

void CloudManager::Start() {
  configured_ = Configured();
  if (!configured_) return;
  currTimeGenerationClouds = eng::Random::Range(minTimeGenerationClouds, maxTimeGenerationClouds);
  const int count = eng::Random::Range(minCountBeginClouds, maxCountBeginClouds);
  for (int i = 0; i < count; ++i) {
    // The integer Range leaves out its upper bound, so size() itself is never drawn as an index.
    const int point = eng::Random::Range(0, static_cast<int>(pointsRespawn.size()));
    const int cloud = eng::Random::Range(0, static_cast<int>(prefabsCloud.size()));
    SpawnCloud(cloud, pointsRespawn[point]->transform().position() + eng::Vec3(kBeginOffsetX, 0.0f, 0.0f));
  }
}

void CloudManager::Update() {
  if (!configured_) return;
  time += eng::Time::deltaTime;
  if (!(time > currTimeGenerationClouds)) return;
  // The excess is dropped, not carried over: a long frame yields one cloud, however many intervals
  // it spans.
  time = 0.0f;
  currTimeGenerationClouds = eng::Random::Range(minTimeGenerationClouds, maxTimeGenerationClouds);
  const int cloud = eng::Random::Range(0, static_cast<int>(prefabsCloud.size()));
  const int point = eng::Random::Range(0, static_cast<int>(pointsRespawn.size()));
  SpawnCloud(cloud, pointsRespawn[point]->transform().position());
}

void CloudManager::SpawnCloud(int templateIndex, const eng::Vec3& position) {
  eng::GameObject& made =
      scene().Instantiate(prefabsCloud[templateIndex], position, eng::IdentityQuat(), &transform());
  auto* controller = made.GetComponent<CloudController>();
  if (!controller) return;  // a template without a controller is a still cloud
  controller->SetSpeed(eng::Random::Range(minSpeedMoveClouds, maxSpeedMoveClouds));
  // Must follow Instantiate, because SetEndPosition takes height and depth from the cloud's
  // current world position.
  controller->SetEndPosition(endMoveClouds->transform().position());
}
