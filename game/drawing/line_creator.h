// Draws the player's strokes with a finger while ink lasts; every frame of drawing costs ink.
#pragma once
#include "engine/core/component.h"

class LineCreator : public eng::Behaviour {
 public:
  float CointInk = 0.0f;  // ink left
  float WasteInk = 0.0f;  // ink spent per frame of drawing

  static bool IsDraw() { return isDraw_; }
  static void SetIsDraw(bool value) { isDraw_ = value; }
  static void ResetStatics() { isDraw_ = false; }

 private:
  static inline bool isDraw_ = false;
};
