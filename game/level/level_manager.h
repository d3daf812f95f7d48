// Applies one level of the level list to the running scene: the drawing and battle values, the
// weapon-unlock progress, the battle reset and the level's environment. The scene is never
// reloaded; a level is applied by writing its values into the components that run it.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/level/level_records.h"

class Learn;

namespace Tolvik::Level {

class LevelManager : public eng::Behaviour {
 public:
  std::shared_ptr<const SettingsLevel> settingsLevel;
  eng::Ref<Learn> learn;
  int32_t levelIndex = -1;  // index of the level record applied last


  void LoadLevelFromResources();
};

}  // namespace Tolvik::Level
