// Layout: anchors, pivots, sizes and scales resolved to screen pixels through the canvas scaler,
// and world-space panels following their object through the camera.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "ui_fixture.h"

namespace eng {
namespace {

using Layout = UiFixture;

// These tests place elements under a canvas and compare their resolved screen rectangles, or the
// quads drawn from them, with values worked out by hand. Expected numbers are mostly in reference
// pixels and become screen pixels through the canvas scale, 0.625 for the fixture's window; y
// grows upwards. Tests that need another window write the Screen statics directly, which the
// fixture's SetUp sets again before the next test. The last test swaps the scaler for a
// perspective camera.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST_F(Layout, AnchorsPivotsAndSizesMapThroughTheCanvasScale) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect reference;  // expected, in reference pixels
  };
  // The pivot sits at the anchor plus the position. For "centre" that is (360, 640), less half the
  // size: (310, 615). For "top-right" it is 720 - 10 - 100 = 610 and 1280 - 10 - 50 = 1220.
  // Between stretched anchors sizeDelta is added to the anchored span: 720 - 40 = 680.
  const Case cases[] = {
      {"centre", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, {100, 50}, {310, 615, 100, 50}},
      {"bottom-left", Vec2(0), Vec2(0), Vec2(0), {10, 20}, {100, 50}, {10, 20, 100, 50}},
      {"top-right", Vec2(1), Vec2(1), Vec2(1), {-10, -10}, {100, 50}, {610, 1220, 100, 50}},
      {"stretched with inset", Vec2(0), Vec2(1), Vec2(0.5f), {0, 0}, {-40, -40}, {20, 20, 680, 1240}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 100}, {0, 30, 720, 100}},
  };
  // 450 / 720 and 800 / 1280 are both 0.625, so matching width or height makes no difference here.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.625f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& r = Element(root(), {}, {});
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.position;
    r.sizeDelta = c.sizeDelta;
    const Rect& e = c.reference;
    ExpectRect(r.ScreenRect(), e.x * 0.625f, e.y * 0.625f, e.width * 0.625f, e.height * 0.625f);
  }
}

TEST_F(Layout, ScaleShrinksAnElementAndItsChildrenAroundThePivot) {
  RectTransform& panel = Element(root(), {0, 0}, {200, 200});
  RectTransform& corner = Element(panel.transform(), {}, {50, 50});
  // Pins the child to the panel's lower-left corner, away from the pivot, so the parent's scale
  // has to move it as well as shrink it.
  corner.anchorMin = corner.anchorMax = corner.pivot = Vec2(0.0f);
  panel.transform().SetLocalScale(Vec3(0.5f));
  // The panel spans 260..460 x 540..740 around its pivot (360, 640); halved it keeps the pivot.
  ExpectRect(panel.ScreenRect(), 310 * 0.625f, 590 * 0.625f, 100 * 0.625f, 100 * 0.625f);
  ExpectRect(corner.ScreenRect(), 310 * 0.625f, 590 * 0.625f, 25 * 0.625f, 25 * 0.625f);
  EXPECT_EQ(corner.ScreenCenter(), corner.ScreenRect().center());

  panel.transform().SetLocalScale(Vec3(0.0f));  // a pop-in before it starts: a point at the pivot
  EXPECT_EQ(corner.ScreenRect().size(), Vec2(0.0f));
  EXPECT_NEAR(corner.ScreenRect().x, 360 * 0.625f, 1e-3f);
}

TEST_F(Layout, DrawnQuadMatchesTheResolvedRectangle) {
  RectTransform& panel = Element(root(), {100, -200}, {300, 120});
  Image& plain = Element(panel.transform(), {}, {}).gameObject().AddComponent<Image>();
  plain.GetComponent<RectTransform>()->Stretch(10.0f);
  // Unequal factors would expose swapped axes. The comparisons below are exact, so drawing and
  // ScreenRect must arrive at the same floats.
  panel.transform().SetLocalScale(Vec3(1.5f, 0.5f, 1.0f));
  const DrawList2D& l = Draw();
  ASSERT_EQ(l.vertices().size(), 4u);
  const Rect want = plain.GetComponent<RectTransform>()->ScreenRect();
  EXPECT_EQ(l.vertices()[0].position, want.min());
  EXPECT_EQ(l.vertices()[2].position, want.max());
}

TEST_F(Layout, PartsAddedRemovedOrReplacedLaterAreDrawn) {
  GameObject& slot = Element(root(), {}, {100, 100}).gameObject();
  Image& icon = slot.AddComponent<Image>();
  EXPECT_EQ(Draw().vertices().size(), 4u);
  scene.Destroy(icon);
  // Destroy is followed by a frame before the result is checked, whereas DestroyImmediate further
  // down needs none.
  Frame();
  EXPECT_EQ(Draw().vertices().size(), 0u);
  slot.AddComponent<Text>().text = "7";  // the slot now shows a label instead
  ASSERT_EQ(Draw().vertices().size(), 4u);
  EXPECT_NE(list.commands()[0].texture, nullptr);
  scene.DestroyImmediate(slot);

  GameObject& later = scene.CreateObject("later", &root());
  // The object is assembled while inactive and in an unusual order, so the image must find its
  // rectangle and group later, when activation makes it draw.
  later.SetActive(false);
  later.AddComponent<Image>().color = Color::Red();  // before its RectTransform
  later.AddComponent<RectTransform>().Place(Vec2(0.5f), {}, {50, 50});
  later.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  EXPECT_EQ(Draw().vertices().size(), 0u);
  later.SetActive(true);
  ASSERT_EQ(Draw().vertices().size(), 4u);
  EXPECT_EQ(list.vertices()[0].color, Color(1, 0, 0, 0.5f));
}

TEST_F(Layout, CanvasMatchesWidthHeightOrABlend) {
  Screen::width = 1000;
  Screen::height = 1000;
  struct Case {
    float match, factor;
  };
  // The factors are about 1.389 for width and 0.781 for height. The blend at 0.5 is their
  // geometric mean, about 1.042, not the average of 1.085.
  for (const Case c : {Case{0.0f, 1000.0f / 720.0f}, Case{1.0f, 1000.0f / 1280.0f},
                       Case{0.5f, std::sqrt(1000.0f / 720.0f * 1000.0f / 1280.0f)}}) {
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f);
    EXPECT_NEAR(canvas->rootRect().width * c.factor, 1000.0f, 1e-2f);  // the canvas covers the screen
  }
  // The match is still 0.5 from the last case, so a zero width would bring the blended factor to
  // zero.
  Screen::width = 0;  // a minimised window: no division by zero
  EXPECT_TRUE(std::isfinite(canvas->rootRect().height));
}

TEST_F(Layout, AnExpandingCanvasKeepsTheWholeReferenceAreaOnEveryShape) {
  canvas->scaleMode = Canvas::ScaleMode::Expand;
  struct Case {
    int w, h;
    float width, height;  // the canvas in reference pixels
  };
  // The smaller of the two ratios is used, so neither side drops below the reference. For 1080 x
  // 2340 they are 1.5 and about 1.83; dividing by 1.5 gives 720 x 1560.
  for (const Case c : {Case{1080, 2340, 720, 1560}, Case{1536, 2048, 960, 1280}, Case{1280, 720, 2275.5557f, 1280},
                       Case{450, 800, 720, 1280}}) {
    Screen::width = c.w;
    Screen::height = c.h;
    EXPECT_NEAR(canvas->rootRect().width, c.width, 0.05f) << c.w << "x" << c.h;
    EXPECT_NEAR(canvas->rootRect().height, c.height, 0.05f) << c.w << "x" << c.h;
  }
}

TEST_F(Layout, WorldSpacePanelFollowsItsObjectThroughTheCamera) {
  GameObject& eye = scene.CreateObject("camera");
  eye.SetTag("MainCamera");
  // The camera looks along +z, so the titan at the origin is 10 units ahead.
  eye.transform().SetPosition({0, 0, -10});
  eye.AddComponent<Camera>().fieldOfView = 60.0f;

  GameObject& titan = scene.CreateObject("titan");
  Canvas& bar = scene.CreateObject("health", &titan.transform()).AddComponent<Canvas>();
  bar.renderMode = Canvas::Mode::WorldSpace;
  bar.worldSize = {200, 30};
  bar.worldUnitsPerPixel = 0.01f;  // two world units wide
  RectTransform& fill = Element(bar.transform(), {}, {});
  fill.Stretch();
  fill.gameObject().AddComponent<Image>();

  // 800 pixels show 2 * 10 * tan(30 degrees) world units at a distance of 10.
  const float pixelsPerUnit = 800.0f / (20.0f * std::tan(glm::radians(30.0f)));
  // About 69.3 pixels per unit: the panel of 2 by 0.3 units is centred on the screen at (225,
  // 400), roughly 139 by 21 pixels.
  ExpectRect(fill.ScreenRect(), 225 - pixelsPerUnit, 400 - 0.15f * pixelsPerUnit, 2 * pixelsPerUnit,
             0.3f * pixelsPerUnit);
  titan.transform().SetPosition({1, 0, 0});
  EXPECT_NEAR(fill.ScreenCenter().x, 225 + pixelsPerUnit, 1e-2f);
  EXPECT_EQ(Draw().vertices().size(), 4u);

  // Dividing by a negative depth would still yield screen coordinates, so visibility has to be
  // decided separately.
  titan.transform().SetPosition({0, 0, -20});  // behind the camera
  EXPECT_FALSE(bar.visible());
  EXPECT_EQ(Draw().vertices().size(), 0u);
}

}  // namespace
}  // namespace eng
