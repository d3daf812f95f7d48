// Everything the game reads from its content folder, and the reader that checks it. A game whose
// content has errors does not start: it prints every problem and exits with status 2.
#pragma once
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "game/content/battle_tuning.h"
#include "game/content/content_problem.h"
#include "game/content/kinds.h"
#include "game/content/scene_tuning.h"
#include "game/level/level_records.h"
#include "game/state/player_data.h"

namespace Tolvik::Level {

class AssetFiles;

struct Content {
  std::filesystem::path folder;
  std::shared_ptr<const AssetFiles> files;  // the layer every later read (sounds) goes through
  SettingsLevel settingsLevel;   // levels.json: levelDatas
  int32_t uniqueLevelsCount = 10;  // levels.json: played in order before levels are drawn at random
  std::map<std::string, SettingsWeapon> weapons;  // weapons/<name>.json
  std::map<std::string, TitanKind> titans;
  std::map<std::string, ProjectileKind> projectiles;
  std::map<std::string, EffectData> effects;
  std::map<std::string, PathData> paths;
  std::map<std::string, EnvironmentData> environments;
  std::map<std::string, PatternData> patterns;
  std::map<std::string, ColorSchemeData> colorSchemes;
  std::map<std::string, std::string> sounds;  // sounds/<name>.wav: the bytes of each playable file
  Tolvik::Utils::PlayerData playerData;  // player.json: the record of a first start
  SceneTuning scene;                     // scene.json
  BattleTuning battle;                   // battle.json
};

// The walking radius of the widest titan kind: how far a spawn point must keep from a wall.
inline float WidestWalkingRadius(const Content& content) {
  float widest = 0.0f;
  for (const auto& [name, kind] : content.titans) widest = std::max(widest, WalkingRadius(kind));
  return widest;
}

struct ContentResult {
  Content content;
  Problems problems;  // errors and warnings, in the order found

  bool ok() const;  // no errors (warnings allowed)
};

// At most this many levels are played in order before levels are drawn at random.
inline constexpr int32_t kMaxUniqueLevels = 1000;

// Reads and checks the content. Every problem is reported; on errors the content is incomplete
// and must not be used. With `checkIndex`, files on disk that the content index lacks are errors
// too (the content check run by a level designer).
ContentResult LoadContent(std::shared_ptr<const AssetFiles> files);
ContentResult LoadContent(const std::filesystem::path& folder, bool checkIndex = false);

// Prints every problem, one per line, to `out`; returns the number of errors.
int PrintProblems(const Problems& problems, std::ostream& out);

}  // namespace Tolvik::Level
