// A headless scene with a screen-space canvas, helpers to build elements on it and to press the
// pointer at screen points frame by frame, as the platform would.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/render/render_service.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace eng {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Input::Reset();
    Screen::width = 450;  // the default window: 720 x 1280 reference scaled by 0.625
    Screen::height = 800;
    Font::defaultPath = std::string(INK_SOURCE_DIR) + "/assets/fonts/DejaVuSans-Bold.ttf";
    canvas = &MakeCanvas("canvas");
  }
  void TearDown() override { Input::Reset(); }

  Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    Canvas& c = scene.CreateObject(name).AddComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    return c;
  }
  // An element of `size` reference pixels at `position` from the centre of its parent.
  RectTransform& Element(Transform& parent, Vec2 position, Vec2 size, const std::string& name = "element") {
    RectTransform& r = scene.CreateObject(name, &parent).AddComponent<RectTransform>();
    r.Place(Vec2(0.5f), position, size);
    return r;
  }
  Button& MakeButton(Transform& parent, Vec2 position, Vec2 size, int* clicks) {
    RectTransform& r = Element(parent, position, size, "button");
    r.gameObject().AddComponent<Image>();
    Button& b = r.gameObject().AddComponent<Button>();
    b.onClick.Add([clicks] { ++*clicks; });
    return b;
  }
  Transform& root() { return canvas->transform(); }

  void Frame() { scene.Frame(1.0f / 60.0f); }
  void Down(Vec2 p) {
    Input::QueuePointerDown(0, p);
    Frame();
  }
  void Move(Vec2 p) {
    Input::QueuePointerMove(p);
    Frame();
  }
  void Up(Vec2 p) {
    Input::QueuePointerUp(0, p);
    Frame();
  }
  void Tap(Vec2 p) {
    Down(p);
    Up(p);
  }
  // What the canvases draw this frame.
  const DrawList2D& Draw() {
    scene.GetService<RenderService>().DrawOverlays(list);
    return list;
  }

  Scene scene;
  Canvas* canvas = nullptr;
  DrawList2D list;
};

}  // namespace eng
