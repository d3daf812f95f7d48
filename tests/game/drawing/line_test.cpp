// A stroke's spacing rule at its exact boundary: offers within 0.1 units of the last point are
// dropped, and the renderer mirrors the points at z = 2.
#include "game/drawing/line.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"

namespace {

TEST(Line, TakesTheFirstOfferAndThenOnlyPointsMoreThanATenthAway) {
  eng::Scene scene;
  eng::GameObject& object = scene.CreateObject("Stroke");
  auto& renderer = object.AddComponent<eng::LineRenderer>();
  auto& line = object.AddComponent<Line>();
  line.LineToRender = renderer;
  line.Width = 0.25f;

  struct Offer {
    eng::Vec2 at;
    int countAfter;
  };
  for (const Offer o : {Offer{{0.0f, 0.0f}, 1},     // the first offer is always taken
                        Offer{{0.0f, 0.0f}, 1},     // the same point
                        Offer{{0.1f, 0.0f}, 1},     // exactly 0.1 away
                        Offer{{0.0f, -0.1f}, 1},    // exactly 0.1 away the other way
                        Offer{{0.0f, 0.1001f}, 2},  // just beyond
                        Offer{{0.0f, 0.2f}, 2},     // within 0.1 of the new last point
                        Offer{{-3.0f, 4.0f}, 3}}) {
    line.UpdateLine(o.at);
    EXPECT_EQ(renderer.positionCount(), o.countAfter) << o.at.x << ", " << o.at.y;
  }
  EXPECT_EQ(renderer.GetPosition(0), eng::Vec3(0.0f, 0.0f, 2.0f));
  EXPECT_EQ(renderer.GetPosition(1), eng::Vec3(0.0f, 0.1001f, 2.0f));
  EXPECT_EQ(renderer.GetPosition(2), eng::Vec3(-3.0f, 4.0f, 2.0f));

  scene.Frame(1.0f / 60.0f);  // Start sets the widths
  EXPECT_FLOAT_EQ(renderer.startWidth, 0.25f);
  EXPECT_FLOAT_EQ(renderer.endWidth, 0.25f);
}

}  // namespace
