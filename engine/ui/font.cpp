/*
 * Loads a TrueType file and rasterises its glyphs with stb_truetype into texture atlases. Load
 * keeps the file's bytes in Impl, AtlasFor picks a size from the ladder and has Bake fill that
 * slot the first time it is asked for, and Kerning reads the same font data at the atlas's scale.
 * Default shares one font across the program and reloads it when defaultPath changes.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"

// The rasteriser stays private to this file.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace eng {
namespace {

// Must stay in ascending order, because AtlasFor stops at the first size that is large enough.
constexpr std::array<float, 11> kSizes = {12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128};

}  // namespace

struct Font::Impl {
  // The font info points into these bytes, so they must stay unchanged for as long as it is used.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  std::array<std::unique_ptr<Atlas>, kSizes.size()> atlases;

  std::unique_ptr<Atlas> Bake(float pixelSize) const;
};

std::unique_ptr<Font::Atlas> Font::Impl::Bake(float pixelSize) const {
  auto atlas = std::make_unique<Atlas>();
  atlas->pixelSize = pixelSize;
  // The em-based scale matches STBTT_POINT_SIZE below, so the line metrics and the glyphs agree in
  // size.
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, pixelSize);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  atlas->ascent = static_cast<float>(ascent) * scale;
  atlas->descent = static_cast<float>(descent) * scale;
  atlas->lineGap = static_cast<float>(lineGap) * scale;

  const int width = pixelSize > 48.0f ? 1024 : 512;
  std::array<stbtt_packedchar, kGlyphCount> packed{};
  std::vector<unsigned char> coverage;
  // Tries a short atlas first and doubles its height until all the glyphs fit, starting from
  // cleared pixels each time.
  for (int height = 128;; height *= 2) {
    coverage.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, coverage.data(), width, height, 0, 2, nullptr)) return atlas;
    std::array<stbtt_pack_range, kRanges.size()> ranges{};
    // The ranges lie one after another in `packed`, in the order GlyphIndex counts them: 95 + 96 +
    // 5 + 4 = 200 glyphs, so code point 160 lands at index 95.
    int base = 0;
    for (size_t r = 0; r < kRanges.size(); ++r) {
      ranges[r].font_size = STBTT_POINT_SIZE(pixelSize);
      ranges[r].first_unicode_codepoint_in_range = kRanges[r].first;
      ranges[r].num_chars = kRanges[r].last - kRanges[r].first + 1;
      ranges[r].chardata_for_range = packed.data() + base;
      base += ranges[r].num_chars;
    }
    const int ok = stbtt_PackFontRanges(&pack, data.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&pack);
    if (ok) {
      // Every texel is white and only alpha carries the coverage, so filtering at a glyph's edge
      // mixes in no dark colour.
      std::vector<uint8_t> rgba(coverage.size() * 4, 255);
      for (size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
      atlas->texture = Texture::Create(width, height, std::move(rgba));
      break;
    }
    if (height >= 4096) return atlas;  // cannot happen with the ladder's sizes
  }
  const float w = static_cast<float>(width), h = static_cast<float>(atlas->texture->height());
  for (int i = 0; i < kGlyphCount; ++i) {
    const stbtt_packedchar& p = packed[static_cast<size_t>(i)];
    Glyph& g = atlas->glyphs[static_cast<size_t>(i)];
    // Atlas rows run top down; texture coordinates run bottom up.
    g.uv = Rect(p.x0 / w, 1.0f - p.y1 / h, (p.x1 - p.x0) / w, (p.y1 - p.y0) / h);
    // stb measures y downwards from the baseline: yoff -10 and yoff2 3 become a lower edge at -3
    // and a height of 13.
    g.offset = Vec2(p.xoff, -p.yoff2);
    g.size = Vec2(p.xoff2 - p.xoff, p.yoff2 - p.yoff);
    g.advance = p.xadvance;
  }
  return atlas;
}

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    LogError("Font file " + file.string() + " cannot be opened");
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // An empty file goes straight to the error, since stb would read a header that is not there.
  const int offset = impl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
    LogError("Font file " + file.string() + " is not a TrueType font");
    return nullptr;
  }
  return std::shared_ptr<Font>(new Font(std::move(impl)));
}

std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font> font;
  static std::filesystem::path loadedFrom;
  static bool tried = false;
  // `tried` is set even when loading fails, so a bad path is logged once and not on every call.
  if (!tried || loadedFrom.native() != defaultPath.native()) {
    tried = true;
    loadedFrom = defaultPath;
    if (defaultPath.empty()) {
      LogError("No font: the game's font file has not been set");
      font = nullptr;
    } else {
      font = Load(defaultPath);
    }
  }
  return font;
}

const Font::Atlas& Font::AtlasFor(float pixelSize) {
  // A size of 30 takes the 32 atlas, and anything above 128 stays on the last one. The atlas is
  // never replaced, so the returned reference holds while the font lives.
  size_t i = 0;
  while (i + 1 < kSizes.size() && kSizes[i] < pixelSize) ++i;
  if (!impl_->atlases[i]) impl_->atlases[i] = impl_->Bake(kSizes[i]);
  return *impl_->atlases[i];
}

float Font::Kerning(const Atlas& atlas, int left, int right) const {
  const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, atlas.pixelSize);
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, left, right)) * scale;
}

}  // namespace eng
