/*
 * Builds an EGL context that has neither a config nor a surface, so drawing has to go to
 * framebuffer objects. Create opens a display, checks that the driver has both extensions this
 * needs, then tries desktop OpenGL before OpenGL ES and keeps the first context that can be made
 * current. A successful Create leaves the context current on the calling thread; MakeCurrent
 * brings it back after another one has been used.
 */
#include "engine/platform/offscreen_gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <string>

#include "engine/core/log.h"

namespace eng {

// Frees nothing by itself: Create destroys a context it cannot use, and ~OffscreenGl destroys the
// one that was kept.
struct OffscreenGl::Impl {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  bool es = false;
};

namespace {

EGLDisplay OpenDisplay() {
  // An extension function, so it is looked up at run time; without it, or if its display fails to
  // initialise, the default display is tried.
  const auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay) {
    // The surfaceless platform takes no native display; EGL_DEFAULT_DISPLAY is an int on some
    // platforms and would not convert to the pointer this call takes.
    EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
    EGLint major = 0, minor = 0;
    if (d != EGL_NO_DISPLAY && eglInitialize(d, &major, &minor)) return d;
  }
  EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  EGLint major = 0, minor = 0;
  if (d != EGL_NO_DISPLAY && eglInitialize(d, &major, &minor)) return d;
  return EGL_NO_DISPLAY;
}

EGLContext MakeContext(EGLDisplay d, bool es) {
  // The bound API decides which kind of context eglCreateContext makes, so it must be set before
  // each attempt.
  if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) return EGL_NO_CONTEXT;
  const EGLint desktop[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                            EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  const EGLint mobile[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  // No config: the context renders into framebuffer objects only.
  return eglCreateContext(d, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, es ? mobile : desktop);
}

}  // namespace

std::unique_ptr<OffscreenGl> OffscreenGl::Create(bool quiet, Api api) {
  auto impl = std::make_unique<Impl>();
  impl->display = OpenDisplay();
  if (impl->display == EGL_NO_DISPLAY) {
    if (!quiet) LogError("Offscreen rendering: no EGL display can be opened");
    return nullptr;
  }
  const char* extensions = eglQueryString(impl->display, EGL_EXTENSIONS);
  const bool configless = extensions && std::string(extensions).find("EGL_KHR_no_config_context") != std::string::npos;
  const bool surfaceless = extensions && std::string(extensions).find("EGL_KHR_surfaceless_context") != std::string::npos;
  // Without the first extension eglCreateContext needs a real config; without the second
  // eglMakeCurrent needs a surface.
  if (configless && surfaceless) {
    for (bool es : {false, true}) {
      // Api::Any tries both kinds, while the other two values skip the kind not asked for: Api::Es
      // passes over the desktop round.
      if ((api == Api::DesktopGl && es) || (api == Api::Es && !es)) continue;
      impl->context = MakeContext(impl->display, es);
      if (impl->context != EGL_NO_CONTEXT &&
          eglMakeCurrent(impl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl->context)) {
        impl->es = es;
        // The constructor is private, so std::make_unique cannot call it.
        return std::unique_ptr<OffscreenGl>(new OffscreenGl(std::move(impl)));
      }
      // A context that was created but could not be made current is destroyed before the next kind
      // is tried.
      if (impl->context != EGL_NO_CONTEXT) eglDestroyContext(impl->display, impl->context);
      impl->context = EGL_NO_CONTEXT;
    }
  }
  if (!quiet) LogError("Offscreen rendering: the EGL driver offers no surfaceless OpenGL 3.3 or OpenGL ES 3.0 context");
  return nullptr;
}

OffscreenGl::OffscreenGl(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The display stays initialised for the life of the process: EGL displays are shared, and another
// context may still be using it.
OffscreenGl::~OffscreenGl() {
  // EGL puts off destroying a context while it is current, so it is released first. If a different
  // context is current, that one is left alone.
  if (eglGetCurrentContext() == impl_->context)
    eglMakeCurrent(impl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(impl_->display, impl_->context);
}

void OffscreenGl::MakeCurrent() { eglMakeCurrent(impl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl_->context); }

bool OffscreenGl::es() const { return impl_->es; }

}  // namespace eng
