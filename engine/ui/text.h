// Text: a label drawn with a TrueType font. "\n" starts a new line; the block of lines is aligned
// inside the rectangle (it may overflow it; nothing wraps). Font size is the em size in reference
// pixels. An optional outline draws the glyphs in another colour around them.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"

namespace eng {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }  // labels let presses through to what lies under them

  std::string text;
  float fontSize = 36.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  float lineSpacing = 1.0f;  // multiple of the font's line height
  std::shared_ptr<Font> font;  // null: Font::Default()
  float outlineWidth = 0.0f;   // reference pixels; 0 = no outline
  Color outlineColor = Color::Black();

  void Draw(const UiNode& node, DrawList2D& list) override;
  // Width of the widest line and height of the block of lines, in reference pixels; zero without
  // a font. Layouts use it to check that a label fits its rectangle.
  Vec2 PreferredSize() const;

 private:
  struct Quad {
    Rect position;  // pixels from the rectangle's lower-left corner
    Rect uv;
  };
  void Layout(Font& f, float pixelSize, Vec2 area);

  // Last layout, kept while nothing it depends on changes.
  std::vector<Quad> quads_;
  std::string laidOutText_;
  std::shared_ptr<Font> laidOutFont_;  // keeps atlas_ alive
  const Font::Atlas* atlas_ = nullptr;
  float laidOutSize_ = -1.0f;
  Vec2 laidOutArea_{-1.0f};
  TextAnchor laidOutAlignment_ = TextAnchor::MiddleCenter;
  float laidOutSpacing_ = 0.0f;
};

}  // namespace eng
