// A drawing traced with a finger on what the screen shows becomes a gun held in the lower right of
// the battle view, its front end towards the crosshair and its shots leaving from there; presses
// on the window's buttons and other elements, or under a window that covers the paper, never draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/screen.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "game/battle/battle_manager.h"
#include "game/battle/projectile.h"
#include "game/battle/titan_controller.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/battle/weapon.h"
#include "game/scene/drawing_view.h"
#include "game/scene/game_assets.h"
#include "game/ui/titan_gun_markers.h"
#include "game/ui/ui_manager.h"
#include "tests/game/drawing/drawing_fixture.h"

namespace {

using eng::Vec2;
using eng::Vec3;

class HeldGunTest : public DrawingFixture {
 protected:
  // The level's pattern outline where the drawing camera shows it, in screen pixels.
  std::vector<Vec2> PatternOnScreen(std::string pattern = {}) {
    const Tolvik::Level::Content content = LoadOrFail(ShippedAssets());
    if (pattern.empty()) pattern = content.settingsLevel.levelDatas.front().PatternImgWithWeapon.name;
    const auto& outline = content.patterns.at(pattern).outline;
    const eng::Transform& shown = *parts.camera->transform().Find(Tolvik::Level::DrawingView::kPattern);
    std::vector<Vec2> out;
    for (const Vec2& p : outline) out.emplace_back(parts.camera->WorldToScreenPoint(shown.TransformPoint(Vec3(p, 0.0f))));
    out.push_back(out.front());
    return out;
  }

  // One long press along `path` at a finger's pace (about 12 pixels a frame on a screen 450 pixels
  // wide: a finger crosses the same share of any screen in the same time), lifted at its end.
  void Trace(const std::vector<Vec2>& path) {
    const float pace = 12.0f * static_cast<float>(eng::Screen::width) / 450.0f;
    Press(path.front());
    Step();
    for (size_t i = 1; i < path.size(); ++i) {
      const int steps = std::max(1, static_cast<int>(glm::length(path[i] - path[i - 1]) / pace));
      for (int k = 1; k <= steps; ++k) {
        Move(glm::mix(path[i - 1], path[i], static_cast<float>(k) / static_cast<float>(steps)));
        Step();
      }
    }
    Release(path.back());
    Step();
  }

  // A finger's tap: down on the button's middle, held for 0.15 s, then up.
  void HeldTap(const eng::Button& button) {
    const Vec2 at = button.GetComponent<eng::RectTransform>()->ScreenCenter();
    Press(at);
    StepSeconds(0.15f);
    Release(at);
    Step();
  }

  // Every point of the gun's strokes on screen, through the battle camera.
  std::vector<Vec2> GunOnScreen() {
    std::vector<Vec2> out;
    for (const eng::LineRenderer* line : Strokes())
      for (const Vec3& p : line->positions())
        out.emplace_back(parts.camera->WorldToScreenPoint(line->transform().TransformPoint(p)));
    return out;
  }

  // Every corner of the solid gun the strokes became, on screen through the battle camera.
  std::vector<Vec2> SolidOnScreen() {
    std::vector<Vec2> out;
    for (const eng::LineRenderer* line : Strokes())
      for (const eng::MeshRenderer* solid : line->gameObject().GetComponentsInChildren<eng::MeshRenderer>())
        for (const Vec3& v : solid->mesh->vertices)
          out.emplace_back(parts.camera->WorldToScreenPoint(solid->transform().TransformPoint(v)));
    return out;
  }

  // Screen rectangles of everything the screen's canvases show, the aiming hint of the first
  // levels included.
  std::vector<eng::Rect> ShownUi() {
    std::vector<eng::Rect> out;
    for (const eng::Canvas* canvas : scene->FindObjectsOfType<eng::Canvas>()) {
      if (canvas->renderMode != eng::Canvas::Mode::ScreenSpace) continue;
      canvas->Walk([&](const eng::UiNode& node) {
        if (node.graphic && node.graphic->enabled() && node.alpha > 0.01f) out.push_back(node.screenRect);
      });
    }
    return out;
  }
};

struct Drawing {
  const char* name;
  float scale;   // of the pattern on screen, about `at`
  Vec2 at;       // share of the screen the drawing is moved to (0, 0: where the pattern is)
  bool scribble;  // a zig-zag instead of the pattern
  int width = 450, height = 800;  // the screen
};

class HeldGunDrawings : public HeldGunTest, public testing::WithParamInterface<Drawing> {
 protected:
  void TearDown() override {
    eng::Screen::width = 450;
    eng::Screen::height = 800;
    HeldGunTest::TearDown();
  }
};

INSTANTIATE_TEST_SUITE_P(Drawings, HeldGunDrawings,
                         testing::Values(Drawing{"OverThePattern", 1.0f, {0.0f, 0.0f}, false},
                                         Drawing{"SmallInTheTopLeft", 0.35f, {0.28f, 0.76f}, false},
                                         Drawing{"BigScribble", 1.0f, {0.5f, 0.62f}, true},
                                         Drawing{"OnATablet", 1.0f, {0.0f, 0.0f}, false, 1536, 2048},
                                         Drawing{"OnATallPhone", 1.0f, {0.0f, 0.0f}, false, 1080, 2520}),
                         [](const testing::TestParamInfo<Drawing>& info) { return std::string(info.param.name); });

TEST_P(HeldGunDrawings, BecomesAGunInTheLowerRightThatShootsFromItsFrontEnd) {
  const Drawing d = GetParam();
  eng::Screen::width = d.width;
  eng::Screen::height = d.height;
  BuildAtDrawing(100.0f, 1.0f);
  const float w = static_cast<float>(eng::Screen::width), h = static_cast<float>(eng::Screen::height);
  std::vector<Vec2> path = PatternOnScreen();
  if (d.scribble) {
    path.clear();
    for (int i = 0; i < 9; ++i)
      path.emplace_back(w * (0.2f + 0.6f * static_cast<float>(i % 2)), h * (0.5f + 0.03f * static_cast<float>(i)));
  }
  if (d.at != Vec2(0.0f)) {
    Vec2 centre(0.0f);
    for (const Vec2& p : path) centre += p / static_cast<float>(path.size());
    for (Vec2& p : path) p = Vec2(w, h) * d.at + (p - centre) * d.scale;
  }
  Trace(path);
  // Sizes on screen are shares of the part of it shaped like the 720 x 1280 the scene is composed
  // for: the whole width of a tall phone, the middle of a tablet.
  const float frame = std::min(w, h * 720.0f / 1280.0f);
  ASSERT_TRUE(Button("ConfirmButton").interactable);
  HeldTap(Button("ConfirmButton"));
  ASSERT_TRUE(BattleManager::IsBattle());
  StepSeconds(1.0f);  // the windows have faded
  ASSERT_TRUE(BattleManager::instance->InfiintyHand->activeInHierarchy()) << "the aiming hint is up";

  Weapon& gun = *BattleManager::instance->weapon;
  const Vec2 crosshair(parts.camera->WorldToScreenPoint(gun.MuzzlePicture->transform().position()));
  const std::vector<eng::Rect> ui = ShownUi();
  ASSERT_FALSE(ui.empty());
  const std::vector<Vec2> points = GunOnScreen();
  ASSERT_GT(points.size(), 5u);
  Vec2 lo(1e9f), hi(-1e9f);
  for (const Vec2& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
    EXPECT_GT(glm::length(p - crosshair), 0.08f * frame) << "over the crosshair at " << p.x << ", " << p.y;
    for (const eng::Rect& r : ui) EXPECT_FALSE(r.Contains(p)) << "over the UI at " << p.x << ", " << p.y;
  }
  const std::vector<Vec2> solid = SolidOnScreen();
  ASSERT_GT(solid.size(), points.size());
  for (const Vec2& p : solid)
    for (const eng::Rect& r : ui) EXPECT_FALSE(r.Contains(p)) << "the solid gun over the UI at " << p.x << ", " << p.y;
  // Lower right, and big enough to be seen as a gun.
  EXPECT_GT(lo.x, 0.5f * w);
  EXPECT_LT(hi.y, 0.5f * h);
  EXPECT_GT(lo.y, 0.0f);
  EXPECT_LT(hi.x, w);
  EXPECT_GT(hi.x - lo.x, 0.2f * frame);

  // The front end: the strokes' points furthest along the drawing's barrel side, on screen.
  float front = -1e9f;
  for (const eng::LineRenderer* line : Strokes())
    for (const Vec3& p : line->positions()) front = std::max(front, p.x);
  Vec2 tipLo(1e9f), tipHi(-1e9f);
  for (const eng::LineRenderer* line : Strokes())
    for (const Vec3& p : line->positions())
      if (p.x > front - 0.05f) {
        const Vec2 s(parts.camera->WorldToScreenPoint(line->transform().TransformPoint(p)));
        tipLo = glm::min(tipLo, s);
        tipHi = glm::max(tipHi, s);
      }
  const Vec2 tip = (tipLo + tipHi) * 0.5f;
  // The front end points at the crosshair: it is the gun's end nearest to it.
  for (const Vec2& p : points) EXPECT_GE(glm::length(p - crosshair) + 0.02f * frame, glm::length(tip - crosshair));

  // Something to shoot at under the crosshair: the first shot appears at the front end.
  eng::GameObject& target = scene->CreateObject("Target");
  target.SetTag("Enemy");
  const eng::Transform& marker = gun.MuzzlePicture->transform();
  target.transform().SetPosition(marker.position() + marker.forward() * 6.0f);
  target.AddComponent<eng::BoxCollider>().SetSize(Vec3(4.0f));
  std::vector<Projectile*> shots;
  for (int i = 0; i < 120 && shots.empty(); ++i) {
    Step();
    shots = scene->FindObjectsOfType<Projectile>();
  }
  ASSERT_FALSE(shots.empty()) << "the gun never fired";
  const Vec2 shot(parts.camera->WorldToScreenPoint(shots.front()->transform().position()));
  EXPECT_LT(glm::length(shot - tip), 0.03f * frame) << "shot at " << shot.x << ", " << shot.y << ", front end at " << tip.x
                                                << ", " << tip.y;
}

// Long weapons are held turned to show their side: in the battle view the traced face of the
// drawing shows, not the edge of the solid gun drawn out along a long barrel; and the gun stays in
// the lower right.
struct HeldShape {
  const char* pattern;
  float edgeForBarrel;  // at most: the solid's depth on screen for the barrel way's length
};

class HeldGunShapes : public HeldGunTest, public testing::WithParamInterface<HeldShape> {};

INSTANTIATE_TEST_SUITE_P(Patterns, HeldGunShapes,
                         testing::Values(HeldShape{"pistol", 1.0f}, HeldShape{"automatic_rifle", 0.4f},
                                         HeldShape{"machine_gun", 0.4f}),
                         [](const testing::TestParamInfo<HeldShape>& info) { return std::string(info.param.pattern); });

TEST_P(HeldGunShapes, ShowTheirTracedFaceInTheBattleView) {
  BuildAtDrawing(200.0f, 1.0f);
  Trace(PatternOnScreen(GetParam().pattern));
  HeldTap(Button("ConfirmButton"));
  ASSERT_TRUE(BattleManager::IsBattle());
  StepSeconds(1.0f);
  // How long the drawing's barrel way (+X on the paper) and its depth look on screen.
  const eng::Transform& stroke = Strokes().front()->transform();
  const Vec2 centre(parts.camera->WorldToScreenPoint(stroke.TransformPoint(Vec3(0.0f))));
  auto onScreen = [&](const Vec3& way) {
    return glm::length(Vec2(parts.camera->WorldToScreenPoint(stroke.TransformPoint(way))) - centre);
  };
  EXPECT_LE(onScreen(Vec3(0.0f, 0.0f, 1.0f)), GetParam().edgeForBarrel * onScreen(Vec3(1.0f, 0.0f, 0.0f)));
  const float w = static_cast<float>(eng::Screen::width);
  for (const Vec2& p : GunOnScreen()) {
    EXPECT_GT(p.x, 0.4f * w);
    EXPECT_LT(p.x, w);
  }
}

// A titan that walks behind the held gun gets a marker over the gun where it is; one in plain view
// gets none.
TEST_F(HeldGunTest, ATitanBehindTheGunIsMarkedOverIt) {
  BuildAtDrawing(100.0f, 1.0f);
  Trace(PatternOnScreen());
  HeldTap(Button("ConfirmButton"));
  ASSERT_TRUE(BattleManager::IsBattle());
  StepSeconds(1.0f);
  auto* markers = scene->FindObjectOfType<TitanGunMarkers>();
  ASSERT_NE(markers, nullptr);
  BattleManager& battle = *BattleManager::instance;
  BattleManager::instance->weapon->SetEnabled(false);

  // A titan whose middle lies on the line of sight through the gun's middle, 25 units out.
  std::vector<Vec2> gun = GunOnScreen();
  std::sort(gun.begin(), gun.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
  const Vec2 behind = gun[gun.size() / 2];
  const Vec3 at = parts.camera->ScreenPointToRay(behind).GetPoint(25.0f);
  const float middle = 2.7f * 7.0f / 6.0f;  // a grunt stands 7 units tall
  auto& hidden = *scene->Instantiate(*parts.assets->templates.at("titans/grunt"), at - Vec3(0.0f, middle, 0.0f),
                                     eng::IdentityQuat())
                      .GetComponent<TitanController>();
  hidden.agent->SetEnabled(false);
  ASSERT_FLOAT_EQ(hidden.transform().localScale().y * 2.7f, middle);
  battle.titanControllers.emplace_back(&hidden);
  Step();
  auto shown = markers->Markers();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NEAR(shown[0].centre.x, behind.x, 3.0f) << "in the titan's place";
  float toGun = 1e9f;
  for (const Vec2& p : gun) toGun = std::min(toGun, glm::length(p - shown[0].centre));
  EXPECT_LT(toGun, 0.1f * static_cast<float>(eng::Screen::width)) << "over the gun";

  // With its strokes put away the gun hides nothing; back out, it hides the titan again.
  const std::vector<eng::LineRenderer*> strokes = Strokes();
  for (eng::LineRenderer* line : strokes) line->gameObject().SetActive(false);
  Step();
  EXPECT_TRUE(markers->Markers().empty());
  for (eng::LineRenderer* line : strokes) line->gameObject().SetActive(true);
  Step();
  EXPECT_EQ(markers->Markers().size(), 1u);

  // Moved out to where the crosshair looks, it is in plain view.
  const eng::Transform& marker = BattleManager::instance->weapon->MuzzlePicture->transform();
  const Vec3 ahead = marker.position() + marker.forward() * 10.0f;
  hidden.transform().SetPosition(Vec3(ahead.x, 0.0f, ahead.z));
  Step();
  EXPECT_TRUE(markers->Markers().empty());
}

// A finger that lands on a button, usable or not, draws nothing however long it stays.
TEST_F(HeldGunTest, HeldTapsOnTheWindowsButtonsSpendNoInkAndLeaveNoStroke) {
  BuildAtDrawing(100.0f, 1.0f);
  StepSeconds(0.3f);  // the window has faded in and takes presses
  std::vector<eng::Button*> buttons{&Button("ConfirmButton"), &Button("ClearButton")};
  for (const auto& upgrade : parts.upgradeButtons) buttons.push_back(upgrade.Get());
  ASSERT_EQ(buttons.size(), 5u);
  for (eng::Button* button : buttons) {
    HeldTap(*button);
    Press(button->GetComponent<eng::RectTransform>()->ScreenCenter());
    StepSeconds(0.5f);
    Release(button->GetComponent<eng::RectTransform>()->ScreenCenter());
    Step();
    EXPECT_TRUE(Strokes().empty()) << button->gameObject().name();
    EXPECT_FLOAT_EQ(lineCreator().CointInk, 100.0f) << button->gameObject().name();
  }
  // With ink spent the buttons wake; a tap on CLEAR now only clears, and one on DONE confirms.
  Trace(PatternOnScreen());
  ASSERT_TRUE(Button("ClearButton").interactable);
  HeldTap(Button("ClearButton"));
  EXPECT_TRUE(Strokes().empty());
  EXPECT_FLOAT_EQ(lineCreator().CointInk, 100.0f);
  EXPECT_FALSE(Button("ClearButton").interactable);
}

// The same for what the window shows that is no button: the coin counter, the ink gauge and drop.
TEST_F(HeldGunTest, HeldPressesOnTheWindowsOtherElementsDrawNothing) {
  BuildAtDrawing(100.0f, 1.0f);
  StepSeconds(0.3f);
  for (const char* name : {"Balance", "Coin", "Count", "InkGauge", "InkDrop"}) {
    const Vec2 at = WindowPart(name).GetComponent<eng::RectTransform>()->ScreenCenter();
    Press(at);
    StepSeconds(0.5f);
    Move(at + Vec2(0.0f, -60.0f));  // and on over the paper
    StepSeconds(0.3f);
    Release(at + Vec2(0.0f, -60.0f));
    Step();
    EXPECT_TRUE(Strokes().empty()) << name;
    EXPECT_FLOAT_EQ(lineCreator().CointInk, 100.0f) << name;
  }
}

// A window that comes over the paper (on its way in, before it takes presses) ends the stroke
// under way, and no press on it draws until it has gone.
TEST_F(HeldGunTest, NothingIsDrawnUnderAResultWindow) {
  BuildAtDrawing(100.0f, 1.0f);
  Draw(10);
  ASSERT_EQ(Strokes().size(), 1u);
  parts.loseScreen->ShowWindow();
  Step(10);
  const int points = Strokes()[0]->positionCount();
  const float ink = lineCreator().CointInk;
  Move(kCentre + Vec2(40.0f, 40.0f));
  Step(5);
  Lift();
  Draw(20);
  Lift();
  EXPECT_EQ(Strokes().size(), 1u);
  EXPECT_EQ(Strokes()[0]->positionCount(), points);
  EXPECT_FLOAT_EQ(lineCreator().CointInk, ink);
  EXPECT_GE(ink, 100.0f - 11.0f) << "the stroke ended when the window came";

  Tolvik::UI::UIManager::instance->StartGame();  // the window goes; the paper is free again
  Draw(5);
  Lift();
  EXPECT_EQ(Strokes().size(), 2u);
}

TEST_F(HeldGunTest, AStrokeBegunOnThePaperKeepsDrawingOverAButton) {
  BuildAtDrawing(100.0f, 1.0f);
  const Vec2 done = Button("ConfirmButton").GetComponent<eng::RectTransform>()->ScreenCenter();
  const Vec2 paper = done + Vec2(0.0f, 0.25f * static_cast<float>(eng::Screen::height));
  Press(paper);
  Step();
  for (int k = 1; k <= 10; ++k) {
    Move(glm::mix(paper, done, static_cast<float>(k) / 10.0f));
    Step();
  }
  Step(5);
  Release(done);
  Step();
  ASSERT_EQ(Strokes().size(), 1u);
  EXPECT_GT(Strokes()[0]->positionCount(), 5);
  EXPECT_FLOAT_EQ(lineCreator().CointInk, 84.0f);  // every held frame paid
  EXPECT_EQ(BattleManager::IsBattle(), false);     // the release over DONE is no click
}

}  // namespace
