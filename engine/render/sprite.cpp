/*
 * Ties a rectangle of a texture to a pivot and a scale and converts it to texture coordinates. The
 * factories end in the constructor, which replaces a null texture by the white one and a scale of
 * zero or less by 100, and cuts the rectangle to the texture.
 */
#include "engine/render/sprite.h"

#include <algorithm>

namespace eng {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit)
    : texture_(texture ? std::move(texture) : Texture::White()), pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f) {
  const auto w = static_cast<float>(texture_->width());
  const auto h = static_cast<float>(texture_->height());
  const float x0 = std::clamp(rect.xMin(), 0.0f, w), y0 = std::clamp(rect.yMin(), 0.0f, h);
  // The far edges are clamped from x0 and y0 upwards, so the size cannot turn negative. On a
  // texture 64 wide, a rect from 50 to 80 becomes 14 wide, and one from 70 to 80 becomes 0 wide at
  // x 64.
  const float x1 = std::clamp(rect.xMax(), x0, w), y1 = std::clamp(rect.yMax(), y0, h);
  rect_ = Rect(x0, y0, x1 - x0, y1 - y0);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit) {
  return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::FromPixels(int width, int height, std::vector<uint8_t> rgba, float pixelsPerUnit,
                                           Vec2 pivot) {
  auto tex = Texture::Create(width, height, std::move(rgba));
  // The size is asked of the texture and not taken from the arguments, because the texture raises
  // a width or height below 1 to 1.
  const Rect all(0.0f, 0.0f, static_cast<float>(tex->width()), static_cast<float>(tex->height()));
  return Create(std::move(tex), all, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Load(const std::filesystem::path& file, float pixelsPerUnit, Vec2 pivot) {
  auto tex = Texture::Load(file);
  if (!tex) return nullptr;
  const Rect all(0.0f, 0.0f, static_cast<float>(tex->width()), static_cast<float>(tex->height()));
  return Create(std::move(tex), all, pivot, pixelsPerUnit);
}

Rect Sprite::uvRect() const {
  const auto w = static_cast<float>(texture_->width());
  const auto h = static_cast<float>(texture_->height());
  // The divisors are at least 1, as a texture is never smaller. In a texture 64 wide, a rect at x
  // 16 that is 32 wide gives 0.25 and 0.5.
  return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace eng
