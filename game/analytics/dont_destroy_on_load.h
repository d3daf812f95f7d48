// Keeps one analytics host for the whole run: a later copy removes its own object. The game has
// one scene that is never reloaded, so the surviving host lives as long as the scene.
#pragma once
#include "engine/core/component.h"

namespace Tolvik::Scripts::Tolvalytics {

class DontDestroyOnLoad : public eng::Behaviour {
 public:
  static inline eng::Ref<DontDestroyOnLoad> _instance;
  void Awake() override;
};

}  // namespace Tolvik::Scripts::Tolvalytics
