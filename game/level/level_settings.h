// Applies a colour scheme when its object first runs (when applyColorScheme is set), and again on
// the Space key while the game is in debug mode.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "game/level/color_scheme_object.h"

namespace Tolvik::Level {

class LevelSettings : public eng::Behaviour {
 public:
  bool applyColorScheme = false;
  std::shared_ptr<const ColorSchemeObject> colorScheme;

  void Start() override;
  void Update() override;
};

}  // namespace Tolvik::Level
