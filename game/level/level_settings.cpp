#include "game/level/level_settings.h"

#include "engine/core/input.h"
#include "game/state/static_manager.h"

namespace Tolvik::Level {

// The first showing is left to Start, so that at start-up the scene's own scheme comes first.
void LevelSettings::OnEnable() {
  if (started_ && applyWhenShownAgain && colorScheme) colorScheme->ApplyScheme();
}

void LevelSettings::Start() {
  started_ = true;
  if (applyColorScheme && colorScheme) colorScheme->ApplyScheme();
}

void LevelSettings::Update() {
  const auto& state = Tolvik::Utils::StaticManager::instance;
  if (state && state->debugMode && eng::Input::GetKeyDown(eng::KeyCode::Space) && colorScheme)
    colorScheme->ApplyScheme();
}

}  // namespace Tolvik::Level
