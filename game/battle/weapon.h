// The gun: fires on its own whenever its aim ray touches a titan, within the cadence of its
// weapon record (fire period, burst size, pause), kicks back at each shot, and loses the level
// when a titan walks into its trigger volume.
#pragma once
#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "game/level/level_records.h"

namespace eng {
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

 private:
  void Recoil();

  int CurrCountBullet = 0;
  float timeDelay = 0.0f;
  eng::Ref<eng::SplineFollower> splineFollower;
};
