// GlBackend: draws frames with OpenGL 3.3 core (or OpenGL ES 3.0) in the context that is current
// when it is created and used. It renders into its own multisampled framebuffer of the frame's
// size; Present copies that to the window, ReadPixels reads it back (screenshots, tests). A pass
// whose camera asks for its depth copies the frame's depth into a texture once its opaque meshes
// are drawn, where its depth-fading items lie, and they read it there; the texture exists only while some camera asks
// for it.
#pragma once
#include <cstddef>
#include <memory>

#include "engine/render/render_backend.h"

namespace eng {

class GlBackend : public RenderBackend {
 public:
  // Null (with a log line saying why) when the context cannot run our shaders. `es` picks the
  // OpenGL ES shading-language header.
  static std::unique_ptr<GlBackend> Create(bool es = false, int samples = 4);
  ~GlBackend() override;

  void Submit(const FrameData& frame) override;
  // Multisampling of the frames from the next one on (0 for none), up to what the context offers.
  void SetSamples(int samples);
  int lastDrawCalls() const override;
  int lastDepthTextures() const override;
  // Of the last submitted frame: GL state set (programs, vertex arrays, textures, blending,
  // stencil and other switches), and buffer and texture uploads with their bytes.
  int lastStateChanges() const;
  int lastUploads() const;
  size_t lastUploadBytes() const;
  int framesSubmitted() const override;
  bool ReadPixels(Bitmap& out) override;
  // Waits until the GPU has drawn everything submitted (for timing).
  void Finish();
  // Copies the last frame to the default framebuffer (the window), `width` x `height` pixels.
  void Present(int width, int height);

 private:
  struct Impl;
  explicit GlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
