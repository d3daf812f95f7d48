// LineCreatorDisableAfterStart: free drawing for development. Both mouse buttons draw strokes
// without ink and outside the gun mount; the space key switches it off for good.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

class Line;

class LineCreatorDisableAfterStart : public eng::Behaviour {
 public:
  eng::Template linePrefab;   // stroke of the primary button
  eng::Template linePrefab2;  // stroke of the secondary button
  bool DrawEnabled = true;

  void Update() override;

 private:
  void OfferPointer();
  void Begin(const eng::Template& prefab);

  eng::Ref<Line> activeLine;
};
