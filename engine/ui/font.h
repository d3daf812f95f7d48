// Font: a TrueType font rasterised into glyph atlases, one per pixel size from a fixed ladder, made
// on first use. Texts pick the smallest atlas at least as large as they draw and scale it down, so
// glyphs stay sharp at any canvas scale. Covers printable ASCII, Latin-1 and the few symbols the
// game's texts use (arrows, bullet, ellipsis, multiplication sign); other characters draw as '?'.
#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/rect.h"
#include "engine/render/texture.h"

namespace eng {

class Font {
 public:
  // The code point ranges every atlas holds, first and last included.
  struct Range {
    int first, last;
  };
  static constexpr std::array<Range, 4> kRanges = {{{32, 126}, {160, 255}, {0x2022, 0x2026}, {0x2190, 0x2193}}};
  static constexpr int kGlyphCount = [] {
    int n = 0;
    for (const Range& r : kRanges) n += r.last - r.first + 1;
    return n;
  }();
  // Index of a code point in an atlas, or -1 when the font does not cover it.
  static constexpr int GlyphIndex(int codePoint) {
    int base = 0;
    for (const Range& r : kRanges) {
      if (codePoint >= r.first && codePoint <= r.last) return base + codePoint - r.first;
      base += r.last - r.first + 1;
    }
    return -1;
  }
  static constexpr bool Covers(int codePoint) { return GlyphIndex(codePoint) >= 0; }

  struct Glyph {
    Rect uv;         // in the atlas texture
    Vec2 offset{0};  // from the pen on the baseline to the glyph's lower-left corner (y up), pixels
    Vec2 size{0};    // pixels
    float advance = 0.0f;
  };
  struct Atlas {
    std::shared_ptr<Texture> texture;
    float pixelSize = 0.0f;  // em size the glyphs were rasterised at
    float ascent = 0.0f;     // above the baseline, pixels
    float descent = 0.0f;    // below the baseline (negative), pixels
    float lineGap = 0.0f;
    std::array<Glyph, kGlyphCount> glyphs{};
    const Glyph& operator[](int codePoint) const {
      const int i = GlyphIndex(codePoint);
      return glyphs[static_cast<size_t>(i >= 0 ? i : GlyphIndex('?'))];
    }
  };

  // Null, with a log line naming the file, when it cannot be read as a TrueType font.
  static std::shared_ptr<Font> Load(const std::filesystem::path& file);
  // The game's font, loaded from defaultPath on first use (and again if the path changes). The game
  // points defaultPath at the font shipped with its content.
  static std::shared_ptr<Font> Default();
  static inline std::filesystem::path defaultPath;

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The atlas to draw text of this em size in pixels with.
  const Atlas& AtlasFor(float pixelSize);
  // Extra advance between two characters, in pixels of the given atlas.
  float Kerning(const Atlas& atlas, int left, int right) const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
