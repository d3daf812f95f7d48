// The gun: fires on its own whenever its aim ray touches a titan, within the cadence of its
// weapon record (fire period, burst size, pause), kicks back at each shot, and loses the level
// when a titan walks into its trigger volume. The player's upgrades raise the damage and the fire
// rate, and each armor step survives one titan's blow per level: the gun is knocked back and the
// titan thrown back out.
#pragma once
#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "game/level/level_records.h"
#include "game/state/upgrade_effects.h"

class TitanController;

namespace eng {
class Collider;
class ParticleSystem;
class SplineFollower;
}  // namespace eng

class MuzzleFlash;

class Weapon : public eng::Behaviour {
 public:
  // Copied from the level's weapon record when a level is loaded.
  float RateOfFire = 0.2f;
  float Damage = 10.0f;
  float RadiusDamage = 0.0f;
  float Delay = 0.0f;
  float CountBullet = 1.0f;
  eng::Template bulletPrefab;
  eng::Template EffectContact;
  eng::SoundId shotSound = eng::kNoSound;  // once per shot
  TypeWeapon typeWeapon = TypeWeapon::Gun;

  // Parts and tuning of the gun in the scene.
  eng::Ref<eng::GameObject> muzzle;         // projectiles appear here; its forward is the launch direction
  eng::Ref<eng::GameObject> MuzzlePicture;  // the aim marker; its forward is the aim direction
  eng::Ref<eng::ParticleSystem> effectFire;
  eng::Ref<MuzzleFlash> flash;  // at the drawn gun's front end; carries effectFire
  eng::Ref<eng::GameObject> containerSphere;  // collects the pieces shots knock loose
  // The trigger volume in front of the gun that a titan must not reach. It takes blows only while
  // a battle is under way: off from the loading of a level until its battle begins.
  eng::Ref<eng::Collider> reach;
  float Power = 600.0f;
  float PowerRecoil = 6.0f;
  ::TypeMoveGun TypeMoveGun = ::TypeMoveGun::None;
  eng::Vec3 posBeginGun{0.0f};
  float time = 0.0f;

  // The level has been lost; further titans reaching the gun change nothing until the next load.
  static inline bool IsLose = false;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;

  // One attempt to fire, made in every frame the aim ray touches a titan.
  void Shoot();
  // Removes every piece that shots have knocked loose.
  void ClearSphere();
  void NewInPlace();

  int currCountBullet() const { return CurrCountBullet; }
  // Blows the armor has taken since the battle started.
  int gracesUsed() const { return gracesUsed_; }

  // How far a titan that hits the armor is thrown back, world units.
  static constexpr float kKnockBack = 8.0f;

 private:
  void Recoil();

  // The player's upgrades, read from the stored record.
  static Tolvik::Utils::UpgradeEffects Upgrades();
  // A titan reached the gun: true when the armor took the blow.
  bool ArmorTakes(TitanController& titan);

  int CurrCountBullet = 0;
  int gracesUsed_ = 0;
  eng::Ref<TitanController> lastBlow_;  // pieces of one titan arrive together: one blow
  float lastBlowTime_ = -1.0f;
  float timeDelay = 0.0f;
  eng::Ref<eng::SplineFollower> splineFollower;
};
