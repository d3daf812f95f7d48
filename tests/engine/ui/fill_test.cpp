// Gauges: slider values held in range with the fill following them, and image fill amounts
// covering the matching share of the image.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/slider.h"
#include "engine/ui/ui_shapes.h"
#include "ui_fixture.h"

namespace eng {
namespace {

using Fills = UiFixture;

// Area covered by the visible triangles of a draw list.
float CoveredArea(const DrawList2D& l) {
  // Half the cross product of two edges is a triangle's area, and abs makes the winding
  // irrelevant. Triangles are simply summed, so an overlap would count twice and a gap would be
  // missing from the total. The i + 2 bound also makes an empty list give 0.
  float area = 0.0f;
  for (size_t i = 0; i + 2 < l.indices().size(); i += 3) {
    const Vec2 a = l.vertices()[l.indices()[i]].position, b = l.vertices()[l.indices()[i + 1]].position,
               c = l.vertices()[l.indices()[i + 2]].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

TEST_F(Fills, SliderHoldsItsValueInRange) {
  Slider& s = Element(root(), {}, {400, 40}).gameObject().AddComponent<Slider>();
  struct Case {
    float min, max, set, expected, normalized;
  };
  // The last row with numbers runs from 10 down to 5: the minimum wins, so the value is 10 and the
  // normalized value 0. NaN also lands on the minimum.
  const Case cases[] = {
      {0, 100, 50, 50, 0.5f},  {0, 100, 150, 100, 1.0f}, {0, 100, -5, 0, 0.0f},
      {0, 0, 3, 0, 0.0f},  // an empty range (no titans in the level) stays at its minimum
      {10, 5, 7, 10, 0.0f}, {0, 100, std::nanf(""), 0, 0.0f},
  };
  // One slider serves all cases, so each starts from the previous range and value. The value is
  // set last, once both bounds are in place.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " set " << c.set);
    s.SetMinValue(c.min);
    s.SetMaxValue(c.max);
    s.SetValue(c.set);
    EXPECT_EQ(s.value(), c.expected);
    EXPECT_FLOAT_EQ(s.normalizedValue(), c.normalized);
  }
  s.SetMinValue(0);
  s.SetMaxValue(100);
  s.SetValue(80);
  s.SetMaxValue(40);  // lowering the maximum pulls the value down with it
  EXPECT_EQ(s.value(), 40);
  s.wholeNumbers = true;
  // Rounded to the nearest whole number; truncation would give 12.
  s.SetValue(12.6f);
  EXPECT_EQ(s.value(), 13);
}

TEST_F(Fills, SliderFillCoversItsShareOfTheBar) {
  RectTransform& bar = Element(root(), {0, 0}, {400, 40});
  Slider& s = bar.gameObject().AddComponent<Slider>();
  // The offset and size given here are deliberately wrong for a fill, so the checks below pass
  // only if the slider replaces them.
  RectTransform& fill = Element(bar.transform(), {30, 30}, {10, 10}, "fill");
  s.SetFillRect(&fill);
  s.SetMaxValue(10);
  s.SetValue(2.5f);
  const Rect b = bar.ScreenRect(), f = fill.ScreenRect();
  // 2.5 on a range up to 10 is a quarter. The bar is 400 * 0.625 = 250 pixels wide, so the fill is
  // 62.5 wide and starts at the bar's lower-left corner.
  EXPECT_EQ(f.min(), b.min());
  EXPECT_FLOAT_EQ(f.width, b.width * 0.25f);
  EXPECT_FLOAT_EQ(f.height, b.height);
  // No SetValue follows, so the new direction has to move the fill by itself: same width, now
  // against the right edge.
  s.SetDirection(Slider::Direction::RightToLeft);
  EXPECT_FLOAT_EQ(fill.ScreenRect().xMax(), b.xMax());
  EXPECT_FLOAT_EQ(fill.ScreenRect().width, b.width * 0.25f);
}

TEST_F(Fills, ImageFillAmountIsClampedAndCoversItsShare) {
  Image& image = Element(root(), {0, 0}, {200, 100}).gameObject().AddComponent<Image>();
  const Rect r = image.GetComponent<RectTransform>()->ScreenRect();
  // In screen pixels: 125 * 62.5 = 7812.5.
  const float full = r.width * r.height;
  image.SetFillAmount(1.5f);
  EXPECT_EQ(image.fillAmount(), 1.0f);
  image.SetFillAmount(-1.0f);
  EXPECT_EQ(image.fillAmount(), 0.0f);
  // A zero fill emits no geometry at all, not a quad of zero width.
  EXPECT_EQ(Draw().vertices().size(), 0u);

  struct Case {
    Image::FillMethod method;
    Image::FillOrigin origin;
    float amount;
  };
  const Case cases[] = {
      {Image::FillMethod::Horizontal, Image::FillOrigin::Left, 0.5f},
      {Image::FillMethod::Horizontal, Image::FillOrigin::Right, 0.3f},
      {Image::FillMethod::Vertical, Image::FillOrigin::Bottom, 0.7f},
      {Image::FillMethod::Radial360, Image::FillOrigin::Bottom, 0.25f},
      {Image::FillMethod::Radial360, Image::FillOrigin::Top, 0.5f},
      {Image::FillMethod::Radial360, Image::FillOrigin::Left, 0.75f},
      {Image::FillMethod::Radial360, Image::FillOrigin::Right, 1.0f},
  };
  // Radial fills sweep an angle; quarter steps cover exact quarters of the area.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " amount " << c.amount);
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.SetFillAmount(c.amount);
    // Draw refills the fixture's single list and returns a reference to it, so the geometry must
    // be checked before the next Draw.
    const DrawList2D& l = Draw();
    // A horizontal 0.3 should cover 2343.75 of the 7812.5 square pixels. The image is twice as
    // wide as it is high, so angle and area agree at quarter turns from an edge's middle but not
    // in between; that is why the radial amounts are multiples of 0.25.
    EXPECT_NEAR(CoveredArea(l), full * c.amount, full * 1e-4f);
    for (const Vertex2D& v : l.vertices()) {  // never outside the image
      EXPECT_GE(v.position.x, r.x - 1e-3f);
      EXPECT_LE(v.position.x, r.xMax() + 1e-3f);
      EXPECT_GE(v.position.y, r.y - 1e-3f);
      EXPECT_LE(v.position.y, r.yMax() + 1e-3f);
    }
  }

  image.fillMethod = Image::FillMethod::Horizontal;  // the half that shows is the origin's half
  image.fillOrigin = Image::FillOrigin::Right;
  image.SetFillAmount(0.5f);
  // Vertex 0 is the lower-left corner, so a right half starts at the centre line.
  EXPECT_FLOAT_EQ(Draw().vertices()[0].position.x, r.center().x);
}

TEST_F(Fills, PreserveAspectFitsTheSpriteInsideItsRectangle) {
  Image& image = Element(root(), {0, 0}, {160, 160}).gameObject().AddComponent<Image>();
  // Four bytes per pixel, all 255: an opaque white sprite twice as wide as it is high. In the 100
  // x 100 pixel square it should fill the width and take 50 pixels of height, centred.
  image.sprite = Sprite::FromPixels(4, 2, std::vector<uint8_t>(4 * 2 * 4, 255));
  image.preserveAspect = true;
  const Rect r = image.GetComponent<RectTransform>()->ScreenRect();
  const DrawList2D& l = Draw();
  ASSERT_EQ(l.vertices().size(), 4u);
  // Vertices 0 and 2 are opposite corners, enough to rebuild the quad.
  const Rect drawn = Rect::MinMax(l.vertices()[0].position, l.vertices()[2].position);
  EXPECT_FLOAT_EQ(drawn.width, r.width);
  EXPECT_FLOAT_EQ(drawn.height, r.height * 0.5f);
  EXPECT_FLOAT_EQ(drawn.center().y, r.center().y);
  EXPECT_EQ(l.commands()[0].texture, image.sprite->texture().get());
}

TEST_F(Fills, SlicedImagesKeepTheirCornersAtAnySize) {
  RectTransform& r = Element(root(), {0, 0}, {200, 100});
  Image& panel = r.gameObject().AddComponent<Image>();
  panel.sprite = RoundedRectSprite(20);
  panel.type = Image::Type::Sliced;
  struct Case {
    Vec2 size;
    float fill;
    float corner;  // expected width of the lower-left corner on screen
    size_t quads;  // a panel no larger than its corners has no middle or edges
  };
  // A corner of 20 reference pixels is 12.5 on screen. The half-filled panel still has all nine
  // pieces and a full-size corner, over half the area. A 20 x 20 panel cannot hold two corners of
  // 20 side by side, so they shrink to 10, or 6.25 on screen, and four quads remain.
  for (const Case c : {Case{{200, 100}, 1.0f, 20 * 0.625f, 9}, Case{{300, 60}, 0.5f, 20 * 0.625f, 9},
                       Case{{20, 20}, 1.0f, 10 * 0.625f, 4}}) {
    SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y << " fill " << c.fill);
    r.sizeDelta = c.size;
    panel.SetFillAmount(c.fill);
    const Rect area = r.ScreenRect();
    const DrawList2D& l = Draw();
    ASSERT_EQ(l.vertices().size(), c.quads * 4u);
    EXPECT_FLOAT_EQ(l.vertices()[1].position.x - l.vertices()[0].position.x, c.corner);
    // A gap or an overlap between the pieces would shift this sum.
    EXPECT_NEAR(CoveredArea(l), area.width * area.height * c.fill, 0.01f);
    EXPECT_FLOAT_EQ(l.vertices()[0].position.x, area.x);
  }
  EXPECT_EQ(RoundedRectSprite(20), panel.sprite);  // made once, shared
  const Texture& t = *panel.sprite->texture();
  EXPECT_LT(t.GetPixel(0, 0).a, 0.1f);                             // outside the rounded corner
  EXPECT_EQ(t.GetPixel(t.width() / 2, t.height() / 2).a, 1.0f);  // inside
}

TEST_F(Fills, RadialFillSweepsClockwiseFromItsOrigin) {
  Image& image = Element(root(), {0, 0}, {100, 100}).gameObject().AddComponent<Image>();
  image.fillMethod = Image::FillMethod::Radial360;
  image.fillOrigin = Image::FillOrigin::Top;
  image.SetFillAmount(0.25f);
  const Rect r = image.GetComponent<RectTransform>()->ScreenRect();
  // Clockwise from the top: the upper-right quarter.
  for (const Vertex2D& v : Draw().vertices()) {
    EXPECT_GE(v.position.x, r.center().x - 1e-3f);
    EXPECT_GE(v.position.y, r.center().y - 1e-3f);
  }
  // Counter-clockwise from the top, the same quarter lies left of the centre.
  image.fillClockwise = false;
  for (const Vertex2D& v : Draw().vertices()) EXPECT_LE(v.position.x, r.center().x + 1e-3f);
}

}  // namespace
}  // namespace eng
