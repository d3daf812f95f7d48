// One element as a canvas walk meets it: its rectangle on screen and what its enclosing canvas
// groups allow. Walks visit parents before children and siblings in order, which is also the
// drawing order: later elements lie on top.
#pragma once
#include "engine/ui/ui_space.h"

namespace eng {

class GameObject;
class Graphic;
class RectTransform;

struct UiNode {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;  // null for a plain object, which passes its parent's area on
  Graphic* graphic = nullptr;     // what the element draws, if anything
  Rect screenRect;                // pixels, bottom-left origin
  UiSpace space;                  // maps the element's layout space to pixels
  float alpha = 1.0f;             // product of the enclosing groups' alphas
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace eng
