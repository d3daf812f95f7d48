/*
 * Counts what a frame would draw without drawing it, and reads and saves pictures. Submit replaces
 * the totals of the previous frame, while the frame count keeps growing. Bitmap::At and WritePng
 * work without the backend and share one layout: four bytes per pixel, rows top first, no padding.
 */
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/render_backend.h"

namespace eng {

Color Bitmap::At(int x, int yFromTop) const {
  if (x < 0 || yFromTop < 0 || x >= width || yFromTop >= height) return Color::Clear();
  // In a picture 4 wide, x = 1 in row 2 starts at byte (2 * 4 + 1) * 4 = 36.
  const size_t i = (static_cast<size_t>(yFromTop) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return Color::FromRGBA8(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]);
}

void NullBackend::Submit(const FrameData& frame) {
  ++frames_;
  drawCalls_ = CountDrawCalls(frame);
  depthTextures_ = CountDepthTextures(frame);
  triangles_ = 0;
  // Bounded by passCount, as the render service keeps passes from frames that had more cameras.
  for (int i = 0; i < frame.passCount; ++i) {
    const CameraPass& p = frame.passes[static_cast<size_t>(i)];
    for (const auto* list : {&p.opaque, &p.seeThroughMeshes})
      for (const MeshBatch& b : *list) triangles_ += b.mesh->triangleCount() * static_cast<int>(b.instanceCount);
    triangles_ += static_cast<int>(p.dynamicIndices.size() / 3);
  }
}

bool WritePng(const Bitmap& image, const std::string& file) {
  // Checked before fopen, whose "wb" mode would empty an existing file.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    LogError("Cannot write screenshot " + file + ": no rendered frame");
    return false;
  }
  // Every byte is checked on its way out: a full disk fails the screenshot rather than leaving half
  // a picture reported as written.
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) {
    LogError("Cannot write screenshot " + file + ": " + std::strerror(errno));
    return false;
  }
  struct Sink {
    std::FILE* out;
    bool ok = true;
  } sink{out};
  const auto write = [](void* context, void* data, int size) {
    auto* s = static_cast<Sink*>(context);
    // Once a write has failed, ok stays false and later chunks are skipped.
    s->ok = s->ok && std::fwrite(data, 1, static_cast<size_t>(size), s->out) == static_cast<size_t>(size);
  };
  const bool encoded =
      stbi_write_png_to_func(write, &sink, image.width, image.height, 4, image.pixels.data(), image.width * 4) != 0;
  const bool flushed = std::fflush(out) == 0 && !std::ferror(out);
  // Saved before fclose, which may change errno.
  const int error = errno;
  const bool closed = std::fclose(out) == 0;
  if (!encoded || !sink.ok || !flushed || !closed) {
    LogError("Cannot write screenshot " + file + ": " + std::strerror(error ? error : EIO));
    return false;
  }
  return true;
}

}  // namespace eng
