// Texture: an RGBA8 picture the renderer can sample. Pixel rows are stored top row first (as image
// files store them); texture coordinates put (0, 0) at the bottom-left corner and (1, 1) at the
// top-right. Textures are shared through shared_ptr; the backends upload them on first use and
// again after SetPixels.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/color.h"

namespace eng {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

// What a backend keeps for an uploaded resource; released with the resource it belongs to.
struct GpuHandle {
  virtual ~GpuHandle() = default;
};

class Texture {
 public:
  // `rgba` holds width * height * 4 bytes; a buffer of another size is a programming error and is
  // replaced by opaque magenta so the mistake shows on screen (with a log line).
  Texture(int width, int height, std::vector<uint8_t> rgba, FilterMode filter = FilterMode::Bilinear);
  static std::shared_ptr<Texture> Create(int width, int height, std::vector<uint8_t> rgba,
                                         FilterMode filter = FilterMode::Bilinear);
  // A picture file (PNG, JPEG, ...); null with a log line naming the file when it cannot be read.
  static std::shared_ptr<Texture> Load(const std::filesystem::path& file);
  // Shared 1 x 1 opaque white texture (untextured drawing samples it).
  static const std::shared_ptr<Texture>& White();

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Pixel at column x and row y counted from the top; outside the picture: clear.
  Color GetPixel(int x, int yFromTop) const;
  void SetPixels(std::vector<uint8_t> rgba);

  FilterMode filter = FilterMode::Bilinear;
  WrapMode wrap = WrapMode::Clamp;

  // Bumped by SetPixels so backends know to upload again.
  unsigned version() const { return version_; }
  // Backend slot: set and read by the backend only.
  mutable std::unique_ptr<GpuHandle> gpu;
  mutable unsigned gpuVersion = 0;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  unsigned version_ = 1;
};

}  // namespace eng
