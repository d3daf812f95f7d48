// Turns on depth-texture rendering for the camera on its object, keeping any other flags.
#pragma once
#include "engine/core/component.h"

namespace Tolvik::Utils {

class FixMobileDepth : public eng::Behaviour {
 public:
  void Awake() override;
};

}  // namespace Tolvik::Utils
