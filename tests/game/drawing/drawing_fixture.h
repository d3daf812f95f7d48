// The game scene at the drawing phase, with helpers to read the strokes under the gun mount and
// to count the frames LineCreator paid for.
#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "game/drawing/line.h"
#include "game/drawing/line_creator.h"
#include "tests/game/game_fixture.h"

class DrawingFixture : public GameFixture {
 protected:
  // Counts the raises of OnWasteEvent and the ink seen by each.
  struct WasteCounter : eng::Object {
    std::vector<float> inkSeen;
    void Waste(LineCreator& creator) { inkSeen.push_back(creator.CointInk); }
  };

  // The shipped game, past the start-up wait, in the first level's drawing phase.
  void BuildAtDrawing() {
    Build();
    StepSeconds(0.5f);
    lineCreator().AddOnWasteEvent(waste, &WasteCounter::Waste);
  }

  LineCreator& lineCreator() { return *parts.lineCreator; }

  // The line renderers of the strokes under the gun mount, in drawing order.
  std::vector<eng::LineRenderer*> Strokes() {
    std::vector<eng::LineRenderer*> out;
    for (eng::Transform* child : parts.gunMount->transform().children())
      if (child->gameObject().GetComponent<Line>())
        if (auto* renderer = child->gameObject().GetComponent<eng::LineRenderer>()) out.push_back(renderer);
    return out;
  }

  // Screen pixels of a world point in the drawing view.
  eng::Vec2 ScreenOf(eng::Vec2 world) {
    return eng::Vec2(parts.camera->WorldToScreenPoint(eng::Vec3(world, 2.0f)));
  }
  eng::Vec2 WorldOf(eng::Vec2 screen) { return eng::Vec2(parts.camera->ScreenToWorldPoint(eng::Vec3(screen, 0.0f))); }

  static constexpr eng::Vec2 kCentre{225.0f, 400.0f};

  WasteCounter waste;
};
