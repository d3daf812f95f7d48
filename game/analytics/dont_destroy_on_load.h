// Keeps one analytics host for the whole run: the first one is kept across scene loads, and a
// later copy (one that a loaded scene brings along) removes its own object.
#pragma once
#include "engine/core/component.h"

namespace Tolvik::Scripts::Tolvalytics {

class DontDestroyOnLoad : public eng::Behaviour {
 public:
  static inline eng::Ref<DontDestroyOnLoad> _instance;
  void Awake() override;
};

}  // namespace Tolvik::Scripts::Tolvalytics
