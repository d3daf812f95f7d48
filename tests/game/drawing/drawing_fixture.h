// The game scene at the drawing phase of a level, with helpers to read the strokes under the gun
// mount, count the frames LineCreator paid for and press the draw-the-weapon window's buttons.
#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/drawing/line.h"
#include "game/drawing/line_creator.h"
#include "game/ui/canvas_group_window.h"
#include "tests/game/game_fixture.h"

class DrawingFixture : public GameFixture {
 protected:
  // Counts the raises of OnWasteEvent and the ink seen by each.
  struct WasteCounter : eng::Object {
    std::vector<float> inkSeen;
    void Waste(LineCreator& creator) { inkSeen.push_back(creator.CointInk); }
  };

  // The shipped game with every level's ink budget and the ink per frame (at the fixture's frame
  // time) set, at level counter
  // `levelId`, past the start-up wait: the drawing phase is open.
  void BuildAtDrawing(float budget = 300.0f, float wasteInk = 1.0f, int levelId = 0,
                      Tolvik::Level::SceneOptions options = {}) {
    Tolvik::Level::Content content = LoadOrFail(ShippedAssets());
    for (LevelData& level : content.settingsLevel.levelDatas) level.CountInk = budget;
    content.scene.WasteInk = wasteInk / kDt;
    options.debugLevel = levelId;
    Build(content, options);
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

  // An object of the draw-the-weapon window by name.
  eng::GameObject& WindowPart(const std::string& name) {
    eng::Transform* found = parts.createGunScreen->transform().Find(name);
    EXPECT_NE(found, nullptr) << name;
    return found->gameObject();
  }
  eng::Button& Button(const std::string& name) { return *WindowPart(name).GetComponent<eng::Button>(); }
  // Presses and releases the finger on a button of the window, one frame each.
  void Click(const std::string& name) {
    const eng::Vec2 at = WindowPart(name).GetComponent<eng::RectTransform>()->ScreenCenter();
    Press(at);
    Step();
    Release(at);
    Step();
  }

  // Holds the finger in the drawing area for `frames` frames, without releasing it.
  void Draw(int frames) {
    Press(kCentre);
    Step(frames);
  }
  void Lift() {
    Release(kCentre);
    Step();
  }

  // Screen pixels of a world point in the drawing view, and back.
  eng::Vec2 ScreenOf(eng::Vec2 world) { return eng::Vec2(parts.camera->WorldToScreenPoint(eng::Vec3(world, 2.0f))); }
  eng::Vec2 WorldOf(eng::Vec2 screen) { return eng::Vec2(parts.camera->ScreenToWorldPoint(eng::Vec3(screen, 0.0f))); }

  static constexpr eng::Vec2 kCentre{225.0f, 420.0f};

  WasteCounter waste;
};
