// OffscreenGl: an OpenGL context without a window or a display (EGL, surfaceless), for screenshots
// of headless runs and for rendering tests. Desktop OpenGL 3.3 core when the driver offers it,
// else OpenGL ES 3.0.
#pragma once
#include <memory>

namespace eng {

class OffscreenGl {
 public:
  enum class Api { Any, DesktopGl, Es };
  // Null when no context can be made (the reason goes to the log when `quiet` is off).
  static std::unique_ptr<OffscreenGl> Create(bool quiet = false, Api api = Api::Any);
  ~OffscreenGl();
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;

  void MakeCurrent();
  // True for an OpenGL ES context (the backend then uses GLSL ES).
  bool es() const;

 private:
  struct Impl;
  explicit OffscreenGl(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
