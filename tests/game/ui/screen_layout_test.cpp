// The screens' layout on every screen shape the game supports, from 3:4 tablets to 9:21 phones and
// landscape desktop windows: every button on screen and clear of the others, every label's text
// inside its rectangle, nothing in the top margin kept for a notch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level/level_records.h"
#include "game/scene/ui_build.h"
#include "game/state/static_manager.h"
#include "game/ui/canvas_group_window.h"
#include "game/ui/pause_window.h"
#include "tests/game/game_fixture.h"

namespace {

struct ScreenShape {
  const char* name;
  int width, height;
};

class ScreenLayoutTest : public GameFixture, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    eng::Screen::width = GetParam().width;
    eng::Screen::height = GetParam().height;
  }
  void TearDown() override {
    eng::Screen::width = 450;
    eng::Screen::height = 800;
    GameFixture::TearDown();
  }

  // Checks one window as it is laid out now, with the pause button that stands over the drawing
  // and battle windows.
  void CheckWindow(const Tolvik::UI::CanvasGroupWindow& window, bool withPauseButton = false) {
    SCOPED_TRACE(window.gameObject().name());
    const float w = static_cast<float>(eng::Screen::width), h = static_cast<float>(eng::Screen::height);
    const float scale = parts.canvas->scaleFactor();
    const float top = h - Tolvik::Level::kSafeTop * scale;
    auto onScreen = [&](const eng::Rect& r, const std::string& name) {
      EXPECT_GE(r.x, -0.5f) << name;
      EXPECT_GE(r.y, -0.5f) << name;
      EXPECT_LE(r.xMax(), w + 0.5f) << name;
      EXPECT_LE(r.yMax(), top + 0.5f) << name << " reaches into the top margin";
    };

    std::vector<eng::Button*> all = window.GetComponentsInChildren<eng::Button>();
    if (withPauseButton) all.push_back(parts.pauseButton.Get());
    std::vector<std::pair<std::string, eng::Rect>> buttons;
    for (eng::Button* button : all) {
      const eng::Rect r = button->GetComponent<eng::RectTransform>()->ScreenRect();
      if (r.width >= w && r.height >= h) continue;  // a backdrop that only stops touches
      ASSERT_GT(r.width * r.height, 0.0f) << button->gameObject().name() << " has not popped in";
      onScreen(r, button->gameObject().name());
      buttons.emplace_back(button->gameObject().name(), r);
    }
    for (size_t i = 0; i < buttons.size(); ++i)
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        const eng::Rect both = buttons[i].second.Intersect(buttons[j].second);
        EXPECT_FALSE(both.width > 0.5f && both.height > 0.5f) << buttons[i].first << " overlaps " << buttons[j].first;
      }

    for (eng::Text* label : window.GetComponentsInChildren<eng::Text>()) {
      if (label->text.empty()) continue;
      const std::string name = label->gameObject().name() + " \"" + label->text + "\"";
      const eng::Rect r = label->GetComponent<eng::RectTransform>()->ScreenRect();
      onScreen(r, name);
      const eng::Vec2 size = label->PreferredSize() * scale;
      EXPECT_LE(size.x, r.width + 1.0f) << name << " is wider than its rectangle";
      EXPECT_LE(size.y, r.height + 1.0f) << name << " is taller than its rectangle";
    }
  }
};

TEST_P(ScreenLayoutTest, EveryWindowFitsTheScreen) {
  Build(ShippedAssets(), {.debugLevel = 0});
  StepSeconds(1.0f);  // the drawing window is open
  ASSERT_TRUE(parts.createGunScreen);
  ASSERT_TRUE(parts.pauseButton);
  CheckWindow(*parts.inGameGroup, true);
  CheckWindow(*parts.menuGroup);
  CheckWindow(*parts.pauseWindow);
  // The heading with every weapon kind's name, the longest included.
  eng::Text& heading = *parts.createGunScreen->transform().Find("Heading")->gameObject().GetComponent<eng::Text>();
  for (TypeWeapon kind : {TypeWeapon::Gun, TypeWeapon::Automatic, TypeWeapon::MachineGun, TypeWeapon::GrenadeLauncher}) {
    heading.text = "Draw " + std::string(ToString(kind));
    CheckWindow(*parts.createGunScreen, true);
  }

  ++Tolvik::Utils::StaticManager::levelID;
  parts.winScreen->ShowWindow();
  parts.loseScreen->ShowWindow();
  StepSeconds(3.0f);  // both have popped in their claim buttons
  CheckWindow(*parts.winScreen);
  CheckWindow(*parts.loseScreen);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayoutTest,
                         ::testing::Values(ScreenShape{"Phone9x19_5", 1080, 2340}, ScreenShape{"Phone9x21", 1080, 2520},
                                           ScreenShape{"Tablet3x4", 1536, 2048}, ScreenShape{"Desktop1280x720", 1280, 720},
                                           ScreenShape{"Window450x800", 450, 800}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
