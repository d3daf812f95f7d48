#include "game/level/level_settings.h"

#include "engine/core/input.h"
#include "game/state/static_manager.h"

namespace Tolvik::Level {

void LevelSettings::Start() {
  if (applyColorScheme && colorScheme) colorScheme->ApplyScheme();
}

void LevelSettings::Update() {
  const auto& state = Tolvik::Utils::StaticManager::instance;
  if (state && state->debugMode && eng::Input::GetKeyDown(eng::KeyCode::Space) && colorScheme)
    colorScheme->ApplyScheme();
}

}  // namespace Tolvik::Level
