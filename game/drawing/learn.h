// Learn: the drawing tutorial of the first levels. A hand loops along the weapon's outline until
// the player first touches the screen, then the tutorial switches itself off.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/drawing/polygon_outline.h"

class Learn : public eng::Behaviour {
 public:
  // Scene set-up.
  void Configure(eng::GameObject& handObject, PolygonOutline& outline) {
    hand = &handObject;
    polygonCollider2D = &outline;
  }

  void Start() override;
  void Update() override;

 private:
  void PlaceHand(eng::Vec2 at);

  eng::Ref<eng::GameObject> hand;  // only its local position is driven
  eng::Ref<PolygonOutline> polygonCollider2D;
  float speed = 4.0f;  // units per second along the route
  std::vector<eng::Vec2> path;
  int index = 0;
};
