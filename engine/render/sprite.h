// Sprite: a rectangle of a shared texture with a pivot and a scale (pixels per world unit), used
// by SpriteRenderer, SpriteMask and the UI's images.
#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/rect.h"
#include "engine/render/texture.h"

namespace eng {

class Sprite {
 public:
  // `rect` is in texture pixels from the texture's bottom-left corner; `pivot` is a fraction of the
  // rect (0.5, 0.5 = centre). A rect reaching outside the texture is clamped into it.
  Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f);
  // A sprite covering a whole new texture made from these pixels (rows top first).
  static std::shared_ptr<Sprite> FromPixels(int width, int height, std::vector<uint8_t> rgba,
                                            float pixelsPerUnit = 100.0f, Vec2 pivot = {0.5f, 0.5f});
  // A sprite covering a whole picture file; null (with a log line) when it cannot be read.
  static std::shared_ptr<Sprite> Load(const std::filesystem::path& file, float pixelsPerUnit = 100.0f,
                                      Vec2 pivot = {0.5f, 0.5f});

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  Vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Size in world units (rect size / pixels per unit).
  Vec2 worldSize() const { return rect_.size() / pixelsPerUnit_; }
  // The rect in texture coordinates (0..1, origin bottom-left).
  Rect uvRect() const;
  // Nine-slice border in pixels: left, bottom, right, top. Zero means not sliced.
  Vec4 border{0.0f};

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vec2 pivot_;
  float pixelsPerUnit_;
};

}  // namespace eng
