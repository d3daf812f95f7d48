// The level-complete window: a fading window that also shows the picture of the next weapon to
// unlock, which the level loader sets.
#pragma once
#include "engine/core/object.h"
#include "game/ui/canvas_group_window.h"

namespace eng {
class Image;
}

namespace Tolvik::UI {

class WinScreen : public CanvasGroupWindow {
 public:
  eng::Ref<eng::Image> ImageProgress;  // picture of the next weapon to unlock

  // True when no further weapon remains to unlock; set at every level load.
  static bool StopProgressWeapon() { return stopProgressWeapon_; }
  static void SetStopProgressWeapon(bool value) { stopProgressWeapon_ = value; }
  static void ResetStatics() { stopProgressWeapon_ = false; }

 private:
  static inline bool stopProgressWeapon_ = false;
};

}  // namespace Tolvik::UI
