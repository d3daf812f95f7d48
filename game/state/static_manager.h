// The game-wide state: the level counter and the choice of the level to play, money, the player
// record and its saving, the money-changed and restarted events, and haptic feedback. One object
// in the scene, kept across scene loads (a copy a loaded scene brings removes itself); everything
// else reaches it through its static members.
#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/state/player_data.h"
#include "game/state/random_no_repeate.h"

namespace Tolvik::Level {
class LevelManager;
}

namespace Tolvik::Utils {

enum class GameStatus : int32_t { Menu = 0, Shop = 1, Ride = 2, Fly = 3 };

class StaticManager : public eng::Behaviour {
 public:
  using OnValueChange = eng::Event<void()>;
  using OnRestart = eng::Event<void()>;

  // Configured on the scene object.
  PlayerData playerData;  // the record of a first start, until a stored one is loaded
  GameStatus gameStatus = GameStatus::Menu;
  eng::Ref<Tolvik::Level::LevelManager> levelManager;
  int32_t uniqueLevelsCount = 10;
  bool debugMode = false;
  int32_t debugLevel = 0;

  static inline eng::Ref<StaticManager> instance;
  static inline int32_t levelID = 0;  // levels won so far; labels show it plus 1
  static inline int32_t starsCollected = 2;
  static inline int32_t moneyCollectedOnLevel = 500;
  static inline float currentMoneyMultiplier = 1.0f;
  static inline RandomNoRepeate randomLevelsNoRepeate;
  static inline bool vibrationEnabled = true;
  // Past the unique levels: the index drawn for the level counter `restartLevelFor`, kept so the
  // whole level (its load, its screens, a replay after a loss) plays one level.
  static inline int32_t restartLevelID = -1;
  static inline int32_t restartLevelFor = -1;
  static inline OnValueChange onValueChange;
  static inline OnRestart onRestart;
  // A won level's reward while its window is still unclaimed: the level counter has advanced
  // already, so every save stores the reward with it and a win is never lost to a quit or a pause.
  // The claim adds the reward to the balance itself and sets this back to 0 first.
  static inline int32_t unclaimedWinReward = 0;
  // Told once when saving starts to fail (a full disk, a store that cannot be written); saving is
  // tried again at every save point, and the next success ends the failure.
  static inline eng::Event<void()> onSaveFailed;
  static inline bool saveFailing = false;

  // The index of the level record to play now.
  static int32_t GetLevelID();
  static void AddMoney(int32_t count);
  static void SubstractMoney(int32_t count);
  static void AddMoneyOnLevel(int32_t count);
  static void Restart();
  static void LoadNextLevel();
  static void LoadPlayerData();
  // Stores the level counter and the player record in one commit; false if nothing was stored.
  static bool SavePlayerData();

  static void LightVibrate();
  static void SuccessVibrate();
  static void FailureVibrate();
  static void SelectionVibrate();

  // Back to the values of a fresh start of the application (each test starts from here).
  static void ResetStatics();

  // The settings keys of the stored progress.
  static constexpr const char* kLevelKey = "LevelID";
  static constexpr const char* kPlayerKey = "PlayerData";

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  // Set once the stored progress has been read (Start): a pause or quit before that, such as a
  // window that opens without focus, must not write the first-start values over it.
  bool playerDataLoaded_ = false;
  static void ValueChanged();
  static void InitRandomLevels(int32_t levelsCount);
  static int32_t LoadLevelCounter();
  static void KeepDamaged(const char* key, const std::string& what, const std::string& why, const char* outcome);
};

}  // namespace Tolvik::Utils
