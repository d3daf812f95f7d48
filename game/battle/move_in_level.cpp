#include "game/battle/move_in_level.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/path/spline_follower.h"
#include "engine/path/spline_path.h"
#include "engine/render/camera.h"
#include "game/battle/battle_manager.h"
#include "game/battle/titan_controller.h"

namespace {
constexpr float kLookSpeed = 75.0f;
}

// The camera is found at creation: on levels that do not travel this component stays disabled, yet
// the start of the battle still turns the camera towards the first place.
void MoveInLevel::Awake() {
  if (splineFollower) splineFollower->SetEnabled(false);
  cam = eng::Camera::main();
}

void MoveInLevel::SetPath(eng::SplinePath* path) {
  Path = path;
  index = 0;
  IsEnd = false;
  if (splineFollower) splineFollower->followSpeed = speed;
}

void MoveInLevel::BeginMove() {
  if (!splineFollower) return;
  splineFollower->SetEnabled(true);
  splineFollower->SetPath(Path.Get());
  if (Path && !Path->triggerGroups().empty()) {
    const eng::Ref<MoveInLevel> self(this);
    for (eng::SplineTrigger& trigger : Path->triggerGroups().front().triggers)
      trigger.onCross.Add([self] {
        if (self) self->StopMove();
      });
  }
  StartSequence(SnapToStart());
}

// The rig stands at the start of the path, looking at the first battle place.
eng::Sequence MoveInLevel::SnapToStart() {
  co_await eng::Wait(0.1f);
  if (splineFollower) splineFollower->SetDistance(0.0);
  co_await eng::Wait(0.05f);
  if (splineFollower) splineFollower->SetEnabled(false);
  if (HasPlace(index)) {
    currPos = PlaceAt(index);
    LookAt(currPos);
  }
}

void MoveInLevel::StartMove() {
  if (IsEnd) {
    StopMove();
    return;
  }
  if (splineFollower) splineFollower->SetEnabled(true);
  BattleManager::SetIsBattle(false);
  TitanController::IsStopMove = false;
  ++index;
}

void MoveInLevel::StopMove() {
  TitanController::IsStopMove = false;
  if (BattleManager* battle = BattleManager::instance.Get()) {
    battle->CurrCountTitanInCurrPlace = 0;
    BattleManager::SetIsBattle(true);
    battle->EnableControl();
    battle->StopGeneration = false;
    battle->UpdateRespawn();
  }
  if (splineFollower) splineFollower->SetEnabled(false);
  if (HasPlace(index)) LookAt(PlaceAt(index));
}

void MoveInLevel::EndPath() {
  IsEnd = true;
  // When the last trigger lies at the very end of the path it makes that stop itself.
  const bool lastTriggerAtEnd = Path && !Path->triggerGroups().empty() &&
                                !Path->triggerGroups().front().triggers.empty() &&
                                Path->triggerGroups().front().triggers.back().position == 1.0;
  if (!lastTriggerAtEnd) StopMove();
}

void MoveInLevel::Update() {
  if (!IsLookAt || !splineFollower || !splineFollower->enabled()) return;
  if (!HasPlace(index)) return;
  const eng::Vec3 target = PlaceAt(index);
  const eng::Vec3 delta = target - currPos;
  const float step = kLookSpeed * eng::Time::deltaTime;
  const float distance = glm::length(delta);
  currPos = distance <= step ? target : currPos + delta / distance * step;
  LookAt(currPos);
}

bool MoveInLevel::HasPlace(int i) const {
  return ListPointsRespawn && i >= 0 && i < static_cast<int>(ListPointsRespawn->size());
}

eng::Vec3 MoveInLevel::PlaceAt(int i) const { return (*ListPointsRespawn)[static_cast<size_t>(i)].RespawnPoint; }

void MoveInLevel::LookAt(const eng::Vec3& point) {
  if (cam) cam->transform().LookAt(point);
}
