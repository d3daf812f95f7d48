/*
 * Holds pictures as RGBA8 bytes, handed over or decoded from a file. New pixels come in through
 * SetPixels, which the constructor uses too and which swaps a buffer of the wrong size for
 * magenta; GetPixel relies on that size when it computes an offset. Each later SetPixels moves the
 * version on.
 */
#include "engine/render/texture.h"

#include <stb_image.h>

#include <string>

#include "engine/core/log.h"

namespace eng {

namespace {
std::vector<uint8_t> Magenta(int width, int height) {
  // The sizes are widened before they are multiplied, so a large picture does not overflow int.
  std::vector<uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = 255;
    px[i + 1] = 0;
    px[i + 2] = 255;
    px[i + 3] = 255;
  }
  return px;
}
}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, FilterMode filterMode)
    : filter(filterMode), width_(std::max(width, 1)), height_(std::max(height, 1)) {
  // Needs width_ and height_ already raised to at least 1, since it derives the expected size from
  // them. A 0 x 0 texture with no bytes thus becomes a single magenta pixel.
  SetPixels(std::move(rgba));
  // SetPixels has just bumped the version to 2; a new texture starts at 1, which still differs
  // from the initial gpuVersion of 0.
  version_ = 1;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::vector<uint8_t> rgba, FilterMode filter) {
  return std::make_shared<Texture>(width, height, std::move(rgba), filter);
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  if (!data) {
    LogError("Cannot read picture " + file.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown error"));
    return nullptr;
  }
  // Four channels were asked for, so stb returns w * h * 4 bytes whatever the file holds;
  // `channels` gets the file's own count and is not used for the size.
  std::vector<uint8_t> px(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return Create(w, h, std::move(px));
}

const std::shared_ptr<Texture>& Texture::White() {
  static const std::shared_ptr<Texture> white = Create(1, 1, {255, 255, 255, 255}, FilterMode::Point);
  return white;
}

Color Texture::GetPixel(int x, int yFromTop) const {
  if (x < 0 || yFromTop < 0 || x >= width_ || yFromTop >= height_) return Color::Clear();
  // In a texture 4 wide, column 1 of row 2 starts at byte (2 * 4 + 1) * 4 = 36.
  const size_t i = (static_cast<size_t>(yFromTop) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return Color::FromRGBA8(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
}

void Texture::SetPixels(std::vector<uint8_t> rgba) {
  const size_t expected = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
  if (rgba.size() != expected) {
    LogError("Texture of " + std::to_string(width_) + "x" + std::to_string(height_) + " given " +
             std::to_string(rgba.size()) + " bytes of pixels, expected " + std::to_string(expected));
    rgba = Magenta(width_, height_);
  }
  pixels_ = std::move(rgba);
  ++version_;
}

}  // namespace eng
