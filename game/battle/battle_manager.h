// The battle's controller: the level's battle values written by the level loader, the game-wide
// battle flags, and the reset that prepares a level.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/level/level_records.h"

class MoveInLevel;

class BattleManager : public eng::Behaviour {
 public:
  static inline eng::Ref<BattleManager> instance;
  static inline bool EnableMoveInLevel = false;
  static bool IsBattle() { return isBattle_; }
  static void SetIsBattle(bool value) { isBattle_ = value; }

  eng::Ref<eng::GameObject> shotingPosition;  // its transform: where the gun mount goes for the battle
  eng::Ref<eng::GameObject> parentGun;  // the gun mount; every stroke of the drawing is a child of it
  ::TypeWeapon TypeWeapon = ::TypeWeapon::Gun;
  const WeaponData* CurrWeaponData = nullptr;
  eng::Ref<MoveInLevel> moveInLevel;
  float timeGenerationTitan = 0.0f;
  const std::vector<DataTitanOnTheLevel>* TitanPrefabs = nullptr;
  DataTitanOnTheLevel MiniBossTitanSettings;
  int32_t CountWave = 0;
  int32_t CountMiniBoss = 1;
  int32_t CountTitanInCurrPlace = 0;
  std::vector<eng::Ref<eng::GameObject>> Enviroments;
  float TimeAfterTransition = 0.0f;
  eng::Vec3 StartPointRespawn{0.0f};
  // The battle places; points at the configured list until a travelling level is loaded.
  const std::vector<DirectionRespawnPoint>* ListPointsRespawn = &configuredPointsRespawn;
  std::vector<DirectionRespawnPoint> configuredPointsRespawn;
  AssetRef<eng::Template> prefabPath;
  ::Direction DirectionGenerateTitan = ::Direction::Top;

  // Prepares the battle for the level the loader has just written.
  void RestarGame();

  // Back to the values of a fresh start of the application.
  static void ResetStatics();

  void Awake() override;

 private:
  static inline bool isBattle_ = false;
};
