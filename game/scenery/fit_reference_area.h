// Keeps the whole reference area of the scene in view on every screen shape, as the screen canvas
// does: screens narrower than the reference keep its width (a tall phone sees more sky and
// ground), wider ones keep its height (a tablet or a landscape window sees more to the sides).
// It steers the camera fit on the same object, so it must be added before that fit.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Tolvik::Utils {

class CameraConstantWidth;

class FitReferenceArea : public eng::Behaviour {
 public:
  void Awake() override;
  void Update() override;

 private:
  eng::Ref<CameraConstantWidth> fit_;
};

}  // namespace Tolvik::Utils
