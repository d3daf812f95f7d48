#include "game/battle/battle_manager.h"

#include <algorithm>

#include "engine/control/pitch_yaw_control.h"
#include "engine/control/pitch_yaw_touch_driver.h"
#include "engine/path/spline_path.h"
#include "engine/physics/collider.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/battle/camera_shake.h"
#include "engine/render/line_renderer.h"
#include "game/battle/gun_model.h"
#include "game/battle/move_in_level.h"
#include "game/battle/projectile.h"
#include "game/battle/titan_controller.h"
#include "game/battle/weapon.h"
#include "game/content/spawn_rows.h"
#include "game/state/static_manager.h"
#include "game/ui/level_progression.h"

namespace {
using Tolvik::Level::kFirstRowSpacing;
using Tolvik::Level::kSpawnRowLength;
using Tolvik::Level::SpawnRowPoint;

constexpr float kDrawingScale = 0.1f;
constexpr float kBattleScale = 0.05f;
constexpr float kStrokeWidth = 0.3f;
constexpr float kYawReach = 80.0f;    // degrees the aim turns either way

// The aim reaches as far either way from where the player stands aiming now: arriving at a new
// place with the rig still turned from the last one must not leave the titans on one side out of
// reach.
void CentreAimLimits(eng::PitchYawControl& control) {
  control.minYaw = control.Yaw - kYawReach;
  control.maxYaw = control.Yaw + kYawReach;
}

eng::Transform* MainCameraTransform() {
  eng::Camera* camera = eng::Camera::main();
  return camera ? &camera->transform() : nullptr;
}

std::vector<eng::GameObject*> StrokesUnder(const eng::GameObject& mount) {
  std::vector<eng::GameObject*> strokes;
  for (eng::LineRenderer* line : mount.GetComponentsInChildren<eng::LineRenderer>())
    if (&line->gameObject() != &mount) strokes.push_back(&line->gameObject());
  return strokes;
}
}  // namespace

void BattleManager::Awake() {
  if (eng::Transform* camera = MainCameraTransform()) beginPosCamera = camera->position();
  instance = this;
  if (parentGun) {
    beginPos = parentGun->transform().localPosition();
    beginRot = parentGun->transform().localRotation();
  }
  // The row the game starts with runs along -X whichever way the titans face.
  respawnPoints.clear();
  BuildRow(DirectionRespawnPoint{StartPointRespawn, ::Direction::Top}, kFirstRowSpacing);
  creationRow = respawnPoints;
  if (InfiintyHand) InfiintyHand->SetActive(false);
}

void BattleManager::ResetStatics() {
  instance.Reset();
  EnableMoveInLevel = false;
  isBattle_ = false;
  Weapon::IsLose = false;
  TitanController::IsStopMove = false;
}

// The camera rides on its rig: moving the camera moves the rig that carries it, so the aim, the
// gun and the player's body stay with it.
void BattleManager::PlaceMainCamera(const eng::Vec3& position) {
  eng::Transform* camera = MainCameraTransform();
  if (!camera) return;
  eng::Transform& carrier = camera->parent() ? *camera->parent() : *camera;
  carrier.Translate(position - camera->position());
}

const std::vector<DirectionRespawnPoint>& BattleManager::Places() const {
  return ListPointsRespawn ? *ListPointsRespawn : configuredPointsRespawn;
}

void BattleManager::RestarGame() {
  SetIsBattle(false);
  eng::Transform* camera = MainCameraTransform();
  CameraShake::Stop();
  PlaceMainCamera(beginPosCamera);

  if (moveInLevel) moveInLevel->ListPointsRespawn = &Places();
  CurrCountTitanInCurrPlace = 0;
  IndexRespawn = 0;

  // The previous level's path goes whatever this level is: a travelling level followed by a
  // standing one must not leave its path, and the money on it, behind.
  if (pathInstance) scene().Destroy(*pathInstance);
  pathInstance = nullptr;
  if (EnableMoveInLevel) {
    respawnPoints.clear();
    if (!Places().empty()) BuildRow(Places().front(), kFirstRowSpacing);
    if (prefabPath) {
      const eng::Vec3 at = camera ? camera->position() : eng::Vec3(0.0f);
      pathInstance = &scene().Instantiate(*prefabPath, at, eng::IdentityQuat());
      if (moveInLevel) moveInLevel->SetPath(pathInstance->GetComponentInChildren<eng::SplinePath>());
    }
  } else if (respawnPoints.empty()) {
    // The last travelling level ended past its final place: play this one on the first row.
    respawnPoints = creationRow;
  }

  Weapon::IsLose = false;
  if (weapon) weapon->ClearSphere();
  // The last try's titans stay in this frame's physics step, and the aim turning back may sweep
  // the reach over one of them: no level is lost before its battle begins.
  if (weapon && weapon->reach) weapon->reach->SetEnabled(false);

  if (camera) {
    ResetAim();
    PlaceMainCamera(beginPosCamera);
    camera->SetRotation(eng::IdentityQuat());
  }
  ClearAllLine();
  // Titans still falling after their death have left the list but not the scene yet, and the last
  // shots may still be in the air: they go too, so the next level starts clean.
  for (TitanController* titan : scene().FindObjectsOfType<TitanController>(true)) scene().Destroy(titan->gameObject());
  for (Projectile* shot : scene().FindObjectsOfType<Projectile>(true)) scene().Destroy(shot->gameObject());
  titanControllers.clear();
  for (const eng::Ref<eng::GameObject>& environment : Enviroments)
    if (environment) environment->SetActive(false);

  if (parentGun) {
    eng::Transform& mount = parentGun->transform();
    mount.SetLocalPosition(beginPos);
    mount.SetLocalRotation(beginRot);
    mount.SetLocalScale(eng::Vec3(kDrawingScale));
  }
  if (weapon && weapon->MuzzlePicture) weapon->MuzzlePicture->SetActive(false);
  if (weapon) weapon->SetEnabled(false);
  ResetAim();
  if (aimControl) aimControl->SetEnabled(false);

  if (Tolvik::UI::LevelProgression::levelProgression)
    Tolvik::UI::LevelProgression::levelProgression->CountTitanWave = CountWave;

  if (weapon && CurrWeaponData) {
    Weapon& gun = *weapon;
    const WeaponData& record = *CurrWeaponData;
    gun.Damage = record.Damage;
    gun.RateOfFire = record.RateOfFire;
    gun.RadiusDamage = record.RadiusDamage;
    gun.Delay = record.Delay;
    gun.CountBullet = record.CountBullet;
    gun.typeWeapon = record.TypeWeapon;
    gun.shotSound = record.ShotSound.id;
    gun.EffectContact = record.EffectContact ? *record.EffectContact : eng::Template();
    gun.bulletPrefab = record.PrefabProjectile ? *record.PrefabProjectile : eng::Template();
  }
}

void BattleManager::BeginShoting() {
  if (Tolvik::Utils::StaticManager::GetLevelID() < 2 && InfiintyHand) InfiintyHand->SetActive(true);
  if (parentGun) {
    const std::vector<eng::GameObject*> strokes = StrokesUnder(*parentGun);
    for (eng::GameObject* stroke : strokes) {
      eng::LineRenderer& line = *stroke->GetComponent<eng::LineRenderer>();
      // The points were recorded in the drawing view; from now on they are read on the mount.
      line.useWorldSpace = false;
      line.startWidth = kStrokeWidth;
      line.endWidth = kStrokeWidth;
      stroke->transform().SetLocalPosition(eng::Vec3(0.0f));
      GunModel::Solidify(*stroke, line);
    }
    if (shotingPosition) {
      const eng::Transform& at = shotingPosition->transform();
      parentGun->transform().SetPositionAndRotation(at.position(), at.rotation());
    }
    parentGun->transform().SetLocalScale(eng::Vec3(kBattleScale));
  }
  if (aimControl) aimControl->SetEnabled(true);
  if (weapon) weapon->SetEnabled(true);
  if (weapon && weapon->reach) weapon->reach->SetEnabled(true);
  if (weapon && weapon->MuzzlePicture) weapon->MuzzlePicture->SetActive(true);
  CurrCountMiniBoss = 1;
  CurrCountTitan = 0;
}

void BattleManager::Update() {
  if (!IsBattle()) return;
  if (eng::Input::GetMouseButtonDown(0) && InfiintyHand && InfiintyHand->activeSelf()) InfiintyHand->SetActive(false);
  SpawnStep();
}

void BattleManager::StartMove() {
  if (moveInLevel) moveInLevel->BeginMove();
}

void BattleManager::EnableControl() {
  if (!aimControl) return;
  aimControl->SetEnabled(true);
  if (auto* control = aimControl->GetComponent<eng::PitchYawControl>()) CentreAimLimits(*control);
}

void BattleManager::ClearAllLine() {
  if (!parentGun) return;
  for (eng::GameObject* stroke : StrokesUnder(*parentGun)) scene().Destroy(*stroke);
}

void BattleManager::ResetAim() {
  if (!aimControl) return;
  if (auto* control = aimControl->GetComponent<eng::PitchYawControl>()) {
    control->Pitch = 0.0f;
    control->Yaw = 0.0f;
    CentreAimLimits(*control);
    // Turn the rig back now, so a rotation set right after is taken as the new rest.
    control->LateUpdate();
  }
}

void BattleManager::BuildRow(const DirectionRespawnPoint& place, float spacing) {
  StartPointRespawn = place.RespawnPoint;
  for (int i = 0; i < kSpawnRowLength; ++i)
    respawnPoints.push_back(SpawnRowPoint(StartPointRespawn, place.Direction, spacing, i));
}
