/*
 * Turns a string into textured glyph quads and draws them. Draw calls Layout only when the text,
 * pixel size, area, alignment, spacing or font differs from the last layout, then emits the stored
 * quads at the node's current position, so moving a label costs no new layout. Layout and
 * PreferredSize both measure through LineWidth and NextChar, so they treat kerning and unusual
 * characters alike. PreferredSize leaves the stored layout untouched.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace eng {
namespace {

// Next character of a UTF-8 string as the atlas knows it: a covered code point as is, control
// characters (a '\r' before a line break, a tab) as nothing (0), anything else (a character the
// font lacks, a broken sequence) as '?'.
int NextChar(std::string_view s, size_t& i) {
  // Needs i below s.size(). At least one byte is consumed on each call, which is what ends the
  // callers' loops.
  const auto lead = static_cast<unsigned char>(s[i++]);
  if (lead < 0x20 || lead == 0x7F) return 0;
  if (lead < 0x80) return lead;
  int extra = 0;
  int code = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    code = lead & 0x07;
  } else {
    return '?';  // a stray continuation byte
  }
  int read = 0;
  // Stops in front of the first byte that does not continue the sequence: E2 82 41 gives one '?'
  // and then 'A', so the character after a broken sequence is kept.
  while (read < extra && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) {
    // Each continuation byte adds six bits: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
    code = (code << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    ++read;
  }
  if (read < extra) return '?';
  if (code >= 0x80 && code < 0xA0) return 0;  // C1 control characters
  return Font::Covers(code) ? code : '?';
}

// Sums pen advances, not inked widths. Skipped characters leave previous alone, so kerning applies
// between the visible neighbours.
float LineWidth(Font& font, const Font::Atlas& atlas, std::string_view line, float scale) {
  float width = 0.0f;
  int previous = 0;
  for (size_t i = 0; i < line.size();) {
    const int c = NextChar(line, i);
    if (!c) continue;
    if (previous) width += font.Kerning(atlas, previous, c) * scale;
    width += atlas[c].advance * scale;
    previous = c;
  }
  return width;
}

// Column and Row rely on TextAnchor listing three rows of three: LowerCenter is 7, so column 1 and
// row 2. Reordering the enum would break alignment.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

void Text::Layout(Font& f, float pixelSize, Vec2 area) {
  const Font::Atlas& atlas = f.AtlasFor(pixelSize);
  atlas_ = &atlas;
  quads_.clear();
  if (!atlas.texture) return;
  // Atlas metrics are in the atlas's own pixel size; this brings them to the requested one.
  const float scale = pixelSize / atlas.pixelSize;
  const float ascent = atlas.ascent * scale, descent = atlas.descent * scale;
  const float lineHeight = (ascent - descent + atlas.lineGap * scale) * lineSpacing;

  const std::string_view all(text);
  int lines = 1;
  for (const char c : all) lines += c == '\n';
  // Descent is negative below the baseline, hence the subtraction. The line step counts only
  // between lines, so a single line is ascent - descent high whatever the spacing.
  const float block = ascent - descent + static_cast<float>(lines - 1) * lineHeight;
  float top = area.y;
  // Y grows upwards and top is the block's upper edge. For an area 100 high and a block of 40 it
  // is 100, 70 or 40 for upper, middle and lower.
  if (Row(alignment) == 1) top = (area.y + block) * 0.5f;
  if (Row(alignment) == 2) top = block;

  size_t start = 0;
  for (int line = 0; line < lines; ++line) {
    size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    const std::string_view s = all.substr(start, end - start);
    // After a trailing line break start equals the text's size, where substr still gives a valid
    // empty line; the line count ends the loop before start can go further.
    start = end + 1;
    const float width = LineWidth(f, atlas, s, scale);
    float x = 0.0f;
    if (Column(alignment) == 1) x = (area.x - width) * 0.5f;
    if (Column(alignment) == 2) x = area.x - width;
    // Whole pixels for the line start and baseline keep glyph edges crisp.
    x = std::round(x);
    const float baseline = std::round(top - ascent - static_cast<float>(line) * lineHeight);
    int previous = 0;
    for (size_t i = 0; i < s.size();) {
      const int c = NextChar(s, i);
      if (!c) continue;
      if (previous) x += f.Kerning(atlas, previous, c) * scale;
      const Font::Glyph& g = atlas[c];
      // Glyphs without an area, such as a space, only move the pen.
      if (g.size.x > 0.0f && g.size.y > 0.0f) {
        const Vec2 p = Vec2(x, baseline) + g.offset * scale;
        quads_.push_back({Rect(p.x, p.y, g.size.x * scale, g.size.y * scale), g.uv});
      }
      x += g.advance * scale;
      previous = c;
    }
  }
}

Vec2 Text::PreferredSize() const {
  const std::shared_ptr<Font> f = font ? font : Font::Default();
  if (!f || text.empty() || !(fontSize > 0.0f)) return Vec2(0.0f);
  const Font::Atlas& atlas = f->AtlasFor(fontSize);
  if (!atlas.texture) return Vec2(0.0f);
  const float scale = fontSize / atlas.pixelSize;
  const float ascent = atlas.ascent * scale, descent = atlas.descent * scale;
  const float lineHeight = (ascent - descent + atlas.lineGap * scale) * lineSpacing;
  const std::string_view all(text);
  float width = 0.0f;
  int lines = 0;
  // The <= lets a trailing line break count as one more empty line, matching Layout's count: "a\n"
  // has two lines.
  for (size_t start = 0; start <= all.size(); ++lines) {
    size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    width = std::max(width, LineWidth(*f, atlas, all.substr(start, end - start), scale));
    start = end + 1;
  }
  return {width, ascent - descent + static_cast<float>(lines - 1) * lineHeight};
}

void Text::Draw(const UiNode& node, DrawList2D& list) {
  const float pixelSize = fontSize * std::abs(node.space.scale.y);
  // Written as a negation so that a NaN size also draws nothing.
  if (text.empty() || !(pixelSize >= 1.0f)) return;
  const std::shared_ptr<Font> f = font ? font : Font::Default();
  if (!f) return;
  const Vec2 area = node.screenRect.size();
  if (laidOutText_ != text || laidOutSize_ != pixelSize || laidOutArea_ != area ||
      laidOutAlignment_ != alignment || laidOutSpacing_ != lineSpacing || laidOutFont_ != f) {
    Layout(*f, pixelSize, area);
    laidOutFont_ = f;
    laidOutText_ = text;
    laidOutSize_ = pixelSize;
    laidOutArea_ = area;
    laidOutAlignment_ = alignment;
    laidOutSpacing_ = lineSpacing;
  }
  if (!atlas_ || !atlas_->texture || quads_.empty()) return;
  const Texture* tex = atlas_->texture.get();
  // Layout put baselines on whole pixels; rounding the origin keeps them there.
  const Vec2 origin = glm::round(node.screenRect.min());
  auto emit = [&](Vec2 shift, const Color& c) {
    for (const Quad& q : quads_)
      list.AddQuad(Rect(q.position.x + origin.x + shift.x, q.position.y + origin.y + shift.y, q.position.width,
                        q.position.height),
                   c, tex, q.uv);
  };
  // The outline is emitted first so the glyphs cover its middle. The diagonal shifts use 0.7,
  // about 1/√2, to lie as far out as the straight ones.
  if (outlineWidth > 0.0f) {
    Color oc = outlineColor;
    oc.a *= node.alpha;
    const float w = outlineWidth * std::abs(node.space.scale.y);
    for (const Vec2 d : {Vec2(-1, 0), Vec2(1, 0), Vec2(0, -1), Vec2(0, 1), Vec2(-0.7f, -0.7f),
                         Vec2(0.7f, -0.7f), Vec2(-0.7f, 0.7f), Vec2(0.7f, 0.7f)})
      emit(d * w, oc);
  }
  emit(Vec2(0.0f), DrawColor(node));
}

}  // namespace eng
