// The draw-the-weapon screen: prepares the drawing phase of a level (the orthographic view, the
// level's pattern picture, drawing switched on).
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Sprite;
}
class LineCreator;

class CreateGunScreen : public eng::Behaviour {
 public:
  eng::Ref<LineCreator> lineCreator;            // the drawing component; the level loader sets its ink
  std::shared_ptr<eng::Sprite> PatternImgWeapon;  // the level's pattern picture, set by the level loader

  // Opens the drawing phase; called by the screen flow at every level start.
  void Show();

  void Awake() override;
};
