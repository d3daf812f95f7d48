// Text through the real font: glyphs land inside the label, lines stack, alignment moves them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "ui_fixture.h"

namespace eng {
namespace {

// The tests set a label's text, alignment or colours, draw it with the font at Font::defaultPath,
// and judge the result by the number of quads and their combined bounds. Label builds a 600 x 400
// element with a font size of 60, which is 37.5 pixels on screen, and GlyphBounds redraws on each
// call, so a change to the label shows at once. Each visible character is four vertices unless an
// outline adds more.
class Texts : public UiFixture {
 protected:
  // Bounds of the glyph quads drawn this frame.
  Rect GlyphBounds() {
    const DrawList2D& l = Draw();
    // The bounds start inverted so that the first vertex replaces both; with nothing drawn they
    // stay inverted, so callers need visible glyphs.
    Vec2 lo(1e9f), hi(-1e9f);
    for (const Vertex2D& v : l.vertices()) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    return Rect::MinMax(lo, hi);
  }
  Text& Label(const std::string& s, TextAnchor a) {
    Text& t = Element(root(), {0, 0}, {600, 400}).gameObject().AddComponent<Text>();
    t.text = s;
    t.alignment = a;
    t.fontSize = 60;
    return t;
  }
};

TEST_F(Texts, GlyphsSitInsideTheLabelAndFollowItsAlignment) {
  ASSERT_NE(Font::Default(), nullptr) << Font::defaultPath;
  Text& t = Label("LEVEL 3", TextAnchor::MiddleCenter);
  const Rect r = t.GetComponent<RectTransform>()->ScreenRect();
  const DrawList2D& l = Draw();
  EXPECT_EQ(l.vertices().size(), 4u * 6u);  // the space draws nothing
  ASSERT_FALSE(l.commands().empty());
  EXPECT_NE(l.commands()[0].texture, nullptr);
  Rect centred = GlyphBounds();
  EXPECT_NEAR(centred.center().x, r.center().x, 3.0f);
  // Looser than the horizontal check, 9.375 pixels, because capitals need not sit at the exact
  // middle of their line.
  EXPECT_NEAR(centred.center().y, r.center().y, 0.25f * 60 * 0.625f);

  t.alignment = TextAnchor::UpperLeft;
  Rect left = GlyphBounds();
  EXPECT_NEAR(left.x, r.x, 4.0f);
  EXPECT_LT(left.yMax(), r.yMax());
  // Within half a font size, 18.75 pixels, of the top edge.
  EXPECT_GT(left.yMax(), r.yMax() - 60 * 0.625f * 0.5f);

  t.alignment = TextAnchor::LowerRight;
  Rect right = GlyphBounds();
  EXPECT_NEAR(right.xMax(), r.xMax(), 4.0f);
  EXPECT_GE(right.y, r.y);
  EXPECT_NEAR(right.width, centred.width, 1.0f);
}

TEST_F(Texts, LineBreaksStackLinesAndLeadingSpacesIndent) {
  Text& t = Label("LEVEL 3", TextAnchor::UpperLeft);
  const Rect one = GlyphBounds();
  t.text = "LEVEL 3\n FAILED";
  const Rect two = GlyphBounds();
  EXPECT_NEAR(two.yMax(), one.yMax(), 0.5f);  // the first line stays where it was
  // The second line must reach at least 30 pixels lower.
  EXPECT_LT(two.y, one.y - 60 * 0.625f * 0.8f);  // the second lies a line lower
  EXPECT_EQ(Draw().vertices().size(), 4u * 12u);

  t.text = "\nX";  // an empty first line still takes its height
  const Rect x = GlyphBounds();
  EXPECT_LT(x.yMax(), one.y);

  t.text = "LEVEL 3\r\n FAILED";  // a carriage return draws nothing
  EXPECT_EQ(Draw().vertices().size(), 4u * 12u);
  // The first character takes three bytes in UTF-8; reading byte by byte would draw three marks
  // before the '!'.
  t.text = "\xE4\xB8\xAD!";  // one character outside the font shows as a single '?'
  EXPECT_EQ(Draw().vertices().size(), 4u * 2u);
  const Rect unknown = GlyphBounds();
  t.text = "?!";
  EXPECT_NEAR(GlyphBounds().width, unknown.width, 0.5f);
}

TEST_F(Texts, ArrowsAndAccentsHaveGlyphsOfTheirOwn) {
  Text& t = Label("?", TextAnchor::MiddleLeft);
  const float question = GlyphBounds().width;
  for (const char* s : {"\u2190", "\u2192", "\u00E9", "\u00D7", "\u2026"}) {
    t.text = s;
    const DrawList2D& l = Draw();
    ASSERT_EQ(l.vertices().size(), 4u) << s;
    // The width tells a real glyph from the fallback, since both are one quad.
    EXPECT_GT(std::abs(GlyphBounds().width - question), 2.0f) << s << " drew as '?'";
  }
  t.text = "\u2190 DRAG TO AIM \u2192";
  EXPECT_EQ(Draw().vertices().size(), 4u * 11u);  // the spaces draw nothing
}

TEST_F(Texts, OutlineDrawsBehindAndGroupAlphaFadesBoth) {
  Text& t = Label("1", TextAnchor::MiddleCenter);
  t.outlineWidth = 3;
  t.color = Color::White();
  t.outlineColor = Color(0, 0, 0, 1);
  t.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  const DrawList2D& l = Draw();
  // Nine quads for one character: the glyph itself and the outline's copies.
  ASSERT_EQ(l.vertices().size(), 4u * 9u);
  EXPECT_EQ(l.vertices().front().color, Color(0, 0, 0, 0.5f));  // outline first, underneath
  EXPECT_EQ(l.vertices().back().color, Color(1, 1, 1, 0.5f));
}

TEST_F(Texts, AMissingFontIsReportedAndDrawsNothing) {
  LogCapture log;
  EXPECT_EQ(Font::Load("/nowhere/missing.ttf"), nullptr);
  EXPECT_TRUE(log.Contains("/nowhere/missing.ttf"));
  Label("500", TextAnchor::MiddleCenter);
  const std::filesystem::path saved = Font::defaultPath;
  // This file exists, so loading gets past opening and fails on the contents, unlike the missing
  // path above.
  Font::defaultPath = std::string(INK_SOURCE_DIR) + "/CMakeLists.txt";  // not a font
  EXPECT_EQ(Draw().vertices().size(), 0u);
  EXPECT_TRUE(log.Contains("CMakeLists.txt is not a TrueType font"));
  Font::defaultPath = saved;
  // The same label draws again, so the failed load did not stick to it.
  EXPECT_EQ(Draw().vertices().size(), 4u * 3u);
}

}  // namespace
}  // namespace eng
