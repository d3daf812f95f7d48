// Applies a colour scheme when its object first runs (when applyColorScheme is set), and again on
// the Space key while the game is in debug mode. A scheme that belongs to something shown now and
// then (an environment) is applied again each time it is switched on.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "game/level/color_scheme_object.h"

namespace Tolvik::Level {

class LevelSettings : public eng::Behaviour {
 public:
  bool applyColorScheme = false;
  bool applyWhenShownAgain = false;
  std::shared_ptr<const ColorSchemeObject> colorScheme;

  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  bool started_ = false;
};

}  // namespace Tolvik::Level
