/*
 * Fires and recoils the gun while a battle is on and settles what happens when a titan touches it.
 * Update looks along the sight and calls Shoot only while an enemy is in it; Shoot sets the recoil
 * state, which Recoil plays out around the rest position stored by Start. A titan entering the
 * trigger is first offered to ArmorTakes, and the first blow the armor does not take ends the
 * battle, which also stops Update from firing.
 */
#include "game/battle/weapon.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/path/spline_follower.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/debug_draw.h"
#include "engine/render/particle_system.h"
#include "game/battle/battle_manager.h"
#include "game/battle/muzzle_flash.h"
#include "game/battle/projectile.h"
#include "game/battle/titan_controller.h"
#include "game/state/static_manager.h"
#include "game/ui/canvas_group_window.h"
#include "game/state/game_sounds.h"
#include "game/ui/ui_manager.h"

namespace {
constexpr float kRecoilDistance = 0.5f;
constexpr float kRecoilArrival = 0.02f;
constexpr float kSightRange = 1000.0f;
const std::string kEnemyTag = "Enemy";

// Lands exactly on the target once it is within one step, so it cannot overshoot. The zero test
// keeps the division valid even for a negative step.
eng::Vec3 MoveTowards(const eng::Vec3& from, const eng::Vec3& to, float maxStep) {
  const eng::Vec3 delta = to - from;
  const float distance = glm::length(delta);
  if (distance <= maxStep || distance == 0.0f) return to;
  return from + delta / distance * maxStep;
}
}  // namespace

// The battle starts with the gun enabled on its new drawing: the flash goes to the drawing's tip.
void Weapon::OnEnable() {
  if (flash && muzzle) flash->PlaceAtFrontEnd(transform(), muzzle->transform().forward());
  // Armor graces are counted per enabling of the gun, not per level or per titan.
  gracesUsed_ = 0;
  lastBlow_.Reset();
}

void Weapon::Start() {
  // Kept in local space, so the recoil stays right while the rig carries the gun along. The gun
  // must be at rest when this runs, as both recoil legs are measured from here.
  posBeginGun = transform().localPosition();
  splineFollower = GetComponent<eng::SplineFollower>();
}

// Worked out anew at every call, so a change in the player data counts from the next shot or blow.
Tolvik::Utils::UpgradeEffects Weapon::Upgrades() {
  using Tolvik::Utils::StaticManager;
  return StaticManager::instance ? Tolvik::Utils::EffectsOf(StaticManager::instance->playerData)
                                 : Tolvik::Utils::UpgradeEffects{};
}

void Weapon::Update() {
  if (muzzle && MuzzlePicture)
    eng::Debug::DrawLine(muzzle->transform().position(), MuzzlePicture->transform().position(), eng::Color::Red());
  // Recoil stops here too: a kick cut short by the end of a battle stays where it is until the
  // next one.
  if (!BattleManager::IsBattle()) return;
  if (muzzle && MuzzlePicture) {
    const eng::Vec3 origin = muzzle->transform().position();
    // The sight looks along MuzzlePicture while the bullet leaves along the muzzle, so the two
    // must point the same way for shots to hit what the sight sees.
    const eng::Vec3 aim = MuzzlePicture->transform().forward();
    // The sight sees titans through anything in front of them, as far as the camera shows.
    eng::RaycastHit hit;
    if (eng::Physics::Raycast(scene(), origin, aim, kSightRange, hit, kEnemyTag)) Shoot();
  }
  Recoil();
}

void Weapon::Shoot() {
  const float dt = eng::Time::deltaTime;
  const Tolvik::Utils::UpgradeEffects upgrades = Upgrades();
  // Grows only in frames with an enemy in the sight, since Update calls Shoot only then. A
  // RateOfFire of 0.2 with a multiplier of 0.5 needs more than 0.1 seconds of it between shots.
  time += dt;
  if (!(time > RateOfFire * upgrades.fireIntervalMultiplier)) return;
  // With CountBullet at 3, shots go out at counts 0, 1 and 2; at 3 the gun pauses for Delay,
  // likewise counted only while on target. The fire timer is left alone, so the next call after
  // the pause can shoot at once.
  if (!(CountBullet > static_cast<float>(CurrCountBullet))) {
    timeDelay += dt;
    if (timeDelay > Delay) {
      CurrCountBullet = 0;
      timeDelay = 0.0f;
    }
    return;
  }
  if (!bulletPrefab || !muzzle) return;
  const eng::Transform& muzzleTransform = muzzle->transform();
  eng::GameObject& shot = scene().Instantiate(bulletPrefab, muzzleTransform.position(), transform().rotation());
  if (Projectile* projectile = shot.GetComponent<Projectile>()) {
    // Power is the launch speed in units per second, the same at every frame rate.
    if (eng::Rigidbody* body = projectile->Body())
      body->AddForce(muzzleTransform.forward() * Power, eng::ForceMode::VelocityChange);
    // Fixed at launch: later upgrades do not touch a shot already in flight.
    projectile->damage = Damage * upgrades.damageMultiplier;
    projectile->typeWeapon = typeWeapon;
    projectile->RadiusDamage = RadiusDamage;
    projectile->SetContainerSphere(containerSphere.Get());
  }
  eng::Audio::Play(shotSound);
  // A shot during the return leg sends the gun back again from wherever it is. The leading :: is
  // needed because the member hides the enum of the same name.
  TypeMoveGun = ::TypeMoveGun::RecoilGun;
  if (effectFire) effectFire->Play();
  if (flash) flash->Fire();
  // A Delay of 0 leaves the count untouched, so such a gun never pauses to reload as long as
  // CountBullet is above the count.
  if (Delay != 0.0f) ++CurrCountBullet;
  time = 0.0f;
}

void Weapon::Recoil() {
  const float step = PowerRecoil * eng::Time::deltaTime;
  eng::Transform& gun = transform();
  if (TypeMoveGun == ::TypeMoveGun::RecoilGun) {
    const eng::Vec3 back = posBeginGun + eng::Vec3(0.0f, 0.0f, -kRecoilDistance);
    gun.SetLocalPosition(MoveTowards(gun.localPosition(), back, step));
    if (glm::distance(gun.localPosition(), back) < kRecoilArrival) TypeMoveGun = ::TypeMoveGun::ReturnGun;
  }
  // Not an else: the return begins in the frame the back position is reached. With steps of 0.2
  // the gun stands at -0.2, -0.4, then touches -0.5 and ends that frame at -0.3.
  if (TypeMoveGun == ::TypeMoveGun::ReturnGun) {
    gun.SetLocalPosition(MoveTowards(gun.localPosition(), posBeginGun, step));
    if (glm::distance(gun.localPosition(), posBeginGun) < kRecoilArrival) TypeMoveGun = ::TypeMoveGun::None;
  }
}

void Weapon::ClearSphere() {
  if (!containerSphere) return;
  for (eng::Rigidbody* body : containerSphere->GetComponentsInChildren<eng::Rigidbody>())
    scene().Destroy(body->gameObject());
}

// Returns true when the blow is absorbed and the battle goes on. With two graces the first two
// blows are taken and the third returns false.
bool Weapon::ArmorTakes(TitanController& titan) {
  const float now = eng::Time::time;
  // Several colliders of one titan can enter the trigger in quick succession; within half a second
  // they cost a single grace.
  if (lastBlow_.Get() == &titan && now - lastBlowTime_ < 0.5f) return true;  // the same blow
  if (gracesUsed_ >= Upgrades().armorGraces) return false;
  ++gracesUsed_;
  lastBlow_ = titan;
  lastBlowTime_ = now;
  TypeMoveGun = ::TypeMoveGun::RecoilGun;
  Tolvik::Utils::StaticManager::LightVibrate();
  // The titan is thrown back along the ground, away from the gun, and has to walk in again.
  eng::Vec3 away = titan.transform().position() - transform().position();
  away.y = 0.0f;
  // A titan almost exactly above or below the gun leaves no level direction to normalize, so the
  // gun's backward axis stands in.
  away = glm::length(away) > 0.001f ? glm::normalize(away) : -transform().forward();
  const eng::Vec3 at = titan.transform().position();
  // Tries the full distance, then half, then a quarter. If the agent refuses all three, the titan
  // stays where it is, yet the grace is spent.
  for (const float distance : {kKnockBack, kKnockBack * 0.5f, kKnockBack * 0.25f}) {
    const eng::Vec3 to = at + away * distance;
    if (!titan.agent || !titan.agent->enabled()) {
      titan.transform().SetPosition(to);
      break;
    }
    if (titan.agent->Warp(to)) break;  // off the walking surface: try a shorter throw
  }
  eng::Log("Armor took a titan's blow (" + std::to_string(gracesUsed_) + " of " +
           std::to_string(Upgrades().armorGraces) + ")");
  return true;
}

void Weapon::NewInPlace() {
  if (splineFollower) splineFollower->SetEnabled(false);
}

void Weapon::OnTriggerEnter(eng::Collider& other) {
  if (!other.gameObject().CompareTag("Enemy") || IsLose) return;
  TitanController* titan = other.gameObject().GetComponentInParent<TitanController>();
  if (!titan) return;
  // Must come before anything below, which already ends the battle.
  if (ArmorTakes(*titan)) return;
  TitanController::IsStopMove = true;
  BattleManager::SetIsBattle(false);
  titan->AnimAttack();
  Tolvik::Utils::GameSounds::Play(Tolvik::Utils::GameSounds::sounds.lose);
  if (Tolvik::UI::UIManager::instance && Tolvik::UI::UIManager::instance->loseScreen) Tolvik::UI::UIManager::instance->loseScreen->ShowWindow();
  // Further titans entering the trigger now return at the top, so the lose sound and screen come
  // once.
  IsLose = true;
}
