// The battle's controller: prepares the scene for each level, turns the confirmed drawing into
// the gun, spawns the level's titans from the current spawn row, counts their deaths, sends the
// player on along the path when a battle place is cleared and declares the win.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/level/level_records.h"

namespace eng {
class PitchYawControl;
class PitchYawTouchDriver;
}  // namespace eng

class MoveInLevel;
class TitanController;
class Weapon;

class BattleManager : public eng::Behaviour {
 public:
  static inline eng::Ref<BattleManager> instance;
  // The current level travels along a path between several battle places.
  static inline bool EnableMoveInLevel = false;
  // The battle phase runs: titans spawn, the gun may fire, the air strike charges.
  static bool IsBattle() { return isBattle_; }
  static void SetIsBattle(bool value) { isBattle_ = value; }

  // Scene configuration.
  eng::Ref<eng::GameObject> InfiintyHand;  // hand hint on the first two levels
  eng::Ref<eng::GameObject> shotingPosition;
  eng::Ref<eng::GameObject> parentGun;  // the gun mount: strokes are drawn under it
  eng::Ref<Weapon> weapon;
  eng::Ref<MoveInLevel> moveInLevel;
  eng::Ref<eng::PitchYawTouchDriver> aimControl;  // the drag that aims
  std::vector<eng::Ref<eng::GameObject>> Enviroments;
  // Battle places of levels that do not travel.
  std::vector<DirectionRespawnPoint> configuredPointsRespawn;

  // Written by the level loader before RestarGame. The lists are the content's own objects.
  ::TypeWeapon TypeWeapon = ::TypeWeapon::Gun;
  const WeaponData* CurrWeaponData = nullptr;
  float timeGenerationTitan = 2.0f;
  const std::vector<DataTitanOnTheLevel>* TitanPrefabs = nullptr;
  DataTitanOnTheLevel MiniBossTitanSettings;
  int32_t CountWave = 0;
  int32_t CountMiniBoss = 1;
  int32_t CountTitanInCurrPlace = 0;
  float TimeAfterTransition = 0.0f;
  // The battle places; points at the configured list until a travelling level is loaded.
  const std::vector<DirectionRespawnPoint>* ListPointsRespawn = &configuredPointsRespawn;
  AssetRef<eng::Template> prefabPath;
  ::Direction DirectionGenerateTitan = ::Direction::Top;
  eng::Vec3 StartPointRespawn{0.0f};

  // Battle state.
  std::vector<eng::Ref<TitanController>> titanControllers;
  int32_t CurrCountMiniBoss = 1;
  int32_t CurrCountTitan = 0;
  int32_t CurrCountTitanInCurrPlace = 0;
  bool StopGeneration = false;

  // Back to the values of a fresh start of the application.
  static void ResetStatics();

  void Awake() override;
  void Update() override;

  void RestarGame();
  void BeginShoting();
  void StartMove();
  void EnableControl();
  void ClearAllLine();

  void GenerateTitan();
  void UpdateRespawn();
  void DeleteTitan(TitanController& titanController);

  // The battle places in use: the level's own on travelling levels, else the configured ones.
  const std::vector<DirectionRespawnPoint>& Places() const;
  const std::vector<eng::Vec3>& respawnRow() const { return respawnPoints; }
  int indexRespawn() const { return IndexRespawn; }
  float spawnTimer() const { return time; }
  void SetSpawnTimer(float seconds) { time = seconds; }
  const eng::GameObject* currentPath() const { return pathInstance.Get(); }  // the ride's path, if any

 private:
  void SpawnStep();
  void Win();
  void ResetAim();
  void BuildRow(const DirectionRespawnPoint& place, float spacing);
  void PlaceMainCamera(const eng::Vec3& position);

  static inline bool isBattle_ = false;

  int32_t IndexRespawn = 0;
  float time = 0.0f;
  eng::Vec3 beginPos{0.0f};
  eng::Quat beginRot = eng::IdentityQuat();
  eng::Vec3 beginPosCamera{0.0f};
  std::vector<eng::Vec3> respawnPoints;
  std::vector<eng::Vec3> creationRow;  // the row built at creation, for levels that do not travel
  eng::Ref<eng::GameObject> pathInstance;
};
