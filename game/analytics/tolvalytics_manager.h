// The game's one entry point for analytics: keeps the persistent level counters, turns level
// starts, wins and failures into mobile and progression events with their debug lines, and raises
// the level-started and level-finished notifications the level timer listens to.
#pragma once
#include <climits>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Tolvik::Scripts::Tolvalytics {

class TolvalyticsManager : public eng::Behaviour {
 public:
  // The first manager created; later ones stay inert.
  static inline eng::Ref<TolvalyticsManager> instance;
  static inline eng::Event<void()> OnLevelStart;
  static inline eng::Event<void()> OnLevelFinish;

  void Awake() override;

  static void SetUniqueLevelsCount(int value);
  static void SetLevelsRandomizer(bool flag);
  static void LevelRestart();

  static void LevelStart(int levelRealNumber, const std::string& levelType, const std::string& levelDiff);
  static void LevelWin(int score);
  static void LevelFailed(int progress, int score);
  static void LevelUp(int newLevel);
  static void Tutorial(int currentStep);
  static void Log(const std::string& name, const std::string& param1);
  static void AdsEvent(const std::string& name, const std::string& adType, const std::string& placement,
                       const std::string& result, bool connection);
  static void SkinUnlockEvent(const std::string& skinName, const std::string& unlockType);
  static void AllLevelsComplete();

  // Ad placements are not reported yet; the game's ad hooks call these.
  static void InterstitialShow() {}
  static void BannerShow() {}
  static void RewardedShow(bool /*finished*/) {}
  static void NewHighScore(int /*value*/) {}

  // Keys of the persistent counters.
  static constexpr const char* kTotalLevelStartCounterKey = "Analytics_TotalLevelStartCounter";
  static constexpr const char* kLevelIncrementalNumberKey = "Analytics_LevelIncrementalNumber";
  static constexpr const char* kLevelPreviousNumberKey = "Analytics_LevelPreviousNumber";

  // Counters as the layer holds them now (read by tests and the level report).
  static int totalLevelStartCounter() { return _totalLevelStartCounter; }
  static int levelIncrementalNumber() { return _levelIncrementalNumber; }
  static int levelPreviousNumber() { return _levelPreviousNumber; }
  static int levelOriginalNumber() { return _levelOriginalNumber; }
  static bool levelRandomizer() { return _levelRandomizer; }
  static int levelLoop() { return _levelLoop; }
  static bool levelRandom() { return _levelRandom; }
  // Whether the level that raised the last OnLevelFinish was won (LevelWin) or lost (LevelFailed).
  static bool levelWon() { return _levelWon; }

  // Back to the values of a fresh start of the program, subscribers included.
  static void ResetStatics();

 private:
  static void ReportLevelFinish(const char* result);

  static inline int _totalLevelStartCounter = 0;
  static inline int _totalUniqueLevelsCount = INT_MAX;
  static inline int _levelIncrementalNumber = 0;
  static inline int _levelOriginalNumber = 0;
  static inline std::string _levelDifficulty;
  static inline bool _levelRandomizer = false;
  static inline int _levelPreviousNumber = -1;
  static inline int _levelLoop = 0;
  static inline bool _levelRandom = false;
  static inline bool _isRestart = false;
  static inline bool _levelWon = false;
  static inline std::string _levelType = "default";
};

}  // namespace Tolvik::Scripts::Tolvalytics
