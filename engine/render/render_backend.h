// RenderBackend: draws a FrameData. The GL backend draws it into the current OpenGL context; the
// null backend (headless runs, tests) only counts it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/frame.h"

namespace eng {

// A picture read back from a backend: RGBA8, rows top first.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  Color At(int x, int yFromTop) const;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Submit(const FrameData& frame) = 0;
  // Draw calls of the last submitted frame.
  virtual int lastDrawCalls() const = 0;
  // Camera depth textures the last submitted frame rendered (none unless a camera asks for depth).
  virtual int lastDepthTextures() const = 0;
  virtual int framesSubmitted() const = 0;
  // The last rendered frame; false when the backend keeps no pixels.
  virtual bool ReadPixels(Bitmap& out) { (void)out; return false; }
};

class NullBackend : public RenderBackend {
 public:
  void Submit(const FrameData& frame) override;
  int lastDrawCalls() const override { return drawCalls_; }
  int lastDepthTextures() const override { return depthTextures_; }
  int framesSubmitted() const override { return frames_; }
  // Triangles the last frame would have drawn in 3D (instances times mesh triangles, plus dynamic).
  int lastTriangles() const { return triangles_; }

 private:
  int drawCalls_ = 0;
  int depthTextures_ = 0;
  int frames_ = 0;
  int triangles_ = 0;
};

// Writes the picture as a PNG file; false (with a log line naming the file) when it cannot.
bool WritePng(const Bitmap& image, const std::string& file);

}  // namespace eng
