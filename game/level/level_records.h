// The records level designers author: the level list, the weapons, the titans a level sends and
// its battle places. The game only reads them; assets/ holds them as JSON with these field names.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "game/level/asset_ref.h"
#include "game/level/sound_ref.h"

namespace eng {
class Sprite;
}

enum class TypeWeapon : int32_t { Gun = 0, Automatic = 1, MachineGun = 2, GrenadeLauncher = 3 };
enum class Direction : int32_t { Top = 0, Left = 1, Right = 2, Down = 3 };
// The gun's recoil movement state.
enum class TypeMoveGun : int32_t { None = 0, RecoilGun = 1, ReturnGun = 2 };

// The enumerator's own name, e.g. "MachineGun".
const char* ToString(TypeWeapon type);
const char* ToString(Direction direction);

struct WeaponData {
  float RateOfFire = 0.0f;    // seconds between two shots
  float Damage = 0.0f;
  float RadiusDamage = 0.0f;
  float Delay = 0.0f;         // pause after a burst; 0 fires without bursts
  float CountBullet = 0.0f;   // shots per burst
  AssetRef<eng::Template> PrefabProjectile;
  AssetRef<eng::Template> EffectContact;
  ::TypeWeapon TypeWeapon = ::TypeWeapon::Gun;
  Tolvik::Level::SoundRef ShotSound;  // played by every shot
};

// One weapon asset (assets/weapons/<name>.json).
struct SettingsWeapon {
  std::string name;
  WeaponData weaponData;
};

// One titan kind sent by a level: what is built and its starting health and walking speed.
struct DataTitanOnTheLevel {
  AssetRef<eng::Template> PrefabTitanController;
  float Health = 0.0f;
  float Speed = 0.0f;
};

// One battle place of a travelling level.
struct DirectionRespawnPoint {
  eng::Vec3 RespawnPoint{0.0f};
  ::Direction Direction = ::Direction::Top;
};

struct LevelData {
  int32_t NumberLevel = 0;
  bool EnableMovingInLevel = false;
  int32_t CountTitanAtMovingTitan = 0;
  float TimeAfterTransition = 0.0f;
  bool IsLookAtCamera = false;
  float SpeedMoveInLevel = 0.0f;
  AssetRef<eng::Template> prefabPathMove;
  std::vector<DirectionRespawnPoint> ListRespawnPoints;
  int32_t CountWaveTitan = 0;
  float TimeGenerationTitan = 0.0f;
  std::vector<DataTitanOnTheLevel> ListTitanOnTheLevel;
  int32_t CountMiniBoss = 1;
  DataTitanOnTheLevel MiniBossTitanSettings;
  AssetRef<eng::Sprite> PatternImgWithWeapon;
  ::TypeWeapon TypeWeapon = ::TypeWeapon::Gun;
  AssetRef<SettingsWeapon> settingsWeapon;
  float CountInk = 0.0f;
  AssetRef<eng::Template> Enviroment;  // only its name is used
};

// The level list; a record's position is its level index.
struct SettingsLevel {
  std::vector<LevelData> levelDatas;
};
