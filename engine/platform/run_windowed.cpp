#include "engine/platform/run_windowed.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/platform/frame_limiter.h"
#include "engine/platform/haptics.h"
#include "engine/platform/offscreen_gl.h"
#include "engine/platform/platform_events.h"
#include "engine/render/gl/gl_backend.h"
#include "engine/render/render_quality.h"
#include "engine/render/render_service.h"

namespace eng {

namespace {

// Seconds on a clock that never jumps when the system time is changed. Zero is the moment of the
// first call, so only differences between two results mean anything.
double Now() {
  using Clock = std::chrono::steady_clock;
  static const Clock::time_point start = Clock::now();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Letters and digits are mapped by their offset, so KeyCode must keep A to Z and Alpha0 to Alpha9
// consecutive: SDLK_c is 2 past SDLK_a and gives KeyCode::A + 2. Anything unmapped becomes None,
// which Pump drops.
KeyCode KeyOf(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_F1: return KeyCode::F1;
    case SDLK_F12: return KeyCode::F12;
    case SDLK_AC_BACK: return KeyCode::Back;
    default: return KeyCode::None;
  }
}

// The open window and its GL context.
struct Window {
  // Both pointers stay null until Open makes them, and the destructor tests each, so a failed Open
  // can be cleaned up the same way.
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // Set by Open when only the ES context could be made; the GL backend is created to match.
  bool es = false;
  // Meaningful only while fingerDown is true.
  SDL_FingerID finger = 0;
  bool fingerDown = false;

  // The context goes before the window it was made for.
  ~Window() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // False with the reason in `error`.
  bool Open(const WindowOptions& o, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = std::string("Cannot open a window: ") + SDL_GetError();
      return false;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as touches only
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");  // a phone holds the game upright
    // Desktop OpenGL 3.3 core is tried first, then OpenGL ES 3.0. SDL reads these attributes when
    // it creates the window, so each try needs a new window and not just a new context.
    for (bool tryEs : {false, true}) {
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, tryEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, tryEs ? 0 : 3);
      SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
      SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
      SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
      window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
      if (window) context = SDL_GL_CreateContext(window);
      if (context) {
        es = tryEs;
        return true;
      }
      // The pointer is cleared after the window is destroyed, or the destructor would destroy it
      // again when the second try fails too.
      if (window) SDL_DestroyWindow(window);
      window = nullptr;
    }
    error = std::string("Cannot make an OpenGL 3.3 or OpenGL ES 3.0 context for the window: ") + SDL_GetError();
    return false;
  }

  // Takes the size in drawable pixels, which on a high-DPI screen is larger than the window size
  // in points.
  void UpdateScreenSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    // An empty drawable leaves the last good size in place, so the pointer scaling and the
    // camera's aspect keep usable values.
    if (w > 0 && h > 0) {
      Screen::width = w;
      Screen::height = h;
    }
    float ddpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) Screen::dpi = ddpi;
  }

  // Window points (origin top-left) to drawable pixels (origin bottom-left).
  Vec2 ToPixels(int x, int y) const {
    // For a window of 450 x 800 points with a drawable of 900 x 1600 pixels both scales are 2, so
    // the point (100, 200) becomes (200, 1600 - 400) = (200, 1200).
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    const float sx = static_cast<float>(Screen::width) / static_cast<float>(std::max(ww, 1));
    const float sy = static_cast<float>(Screen::height) / static_cast<float>(std::max(wh, 1));
    return {static_cast<float>(x) * sx, static_cast<float>(Screen::height) - static_cast<float>(y) * sy};
  }
  // SDL gives finger positions as fractions of the window from its top-left corner, so the window
  // size is not needed: on 900 x 1600 pixels, (0.5, 0.25) becomes (450, 1200).
  static Vec2 TouchToPixels(float x, float y) {
    return {x * static_cast<float>(Screen::width), (1.0f - y) * static_cast<float>(Screen::height)};
  }

  // Empties SDL's queue into the sink. In the switch, `continue` drops the event and polls the
  // next one, while `break` leads on to Handle; a new case must choose between them.
  void Pump(PlatformEvents& sink) {
    using T = PlatformEvent::Type;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      PlatformEvent out;
      switch (ev.type) {
        case SDL_QUIT: out.type = T::Quit; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          // Mouse events that SDL makes up from touches would report the same press twice, as the
          // finger cases already handle it.
          if (ev.button.which == SDL_TOUCH_MOUSEID) continue;
          if (ev.button.button != SDL_BUTTON_LEFT && ev.button.button != SDL_BUTTON_RIGHT) continue;
          out.type = ev.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp;
          out.button = ev.button.button == SDL_BUTTON_LEFT ? 0 : 1;
          out.position = ToPixels(ev.button.x, ev.button.y);
          break;
        case SDL_MOUSEMOTION:
          if (ev.motion.which == SDL_TOUCH_MOUSEID) continue;
          out.type = T::PointerMove;
          out.position = ToPixels(ev.motion.x, ev.motion.y);
          break;
        case SDL_FINGERDOWN:
          if (fingerDown) continue;  // only the first finger is the pointer
          fingerDown = true;
          finger = ev.tfinger.fingerId;
          out.type = T::PointerDown;
          out.position = TouchToPixels(ev.tfinger.x, ev.tfinger.y);
          break;
        case SDL_FINGERMOTION:
          if (!fingerDown || ev.tfinger.fingerId != finger) continue;
          out.type = T::PointerMove;
          out.position = TouchToPixels(ev.tfinger.x, ev.tfinger.y);
          break;
        case SDL_FINGERUP:
          // Other fingers are ignored even after the first one lifts: a second finger still
          // resting on the screen does not take over, and the pointer comes back only with a new
          // touch.
          if (!fingerDown || ev.tfinger.fingerId != finger) continue;
          fingerDown = false;
          out.type = T::PointerUp;
          out.position = TouchToPixels(ev.tfinger.x, ev.tfinger.y);
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          // A held key sends repeats; the sink gets one KeyDown and one KeyUp for each press.
          if (ev.key.repeat) continue;
          out.type = ev.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
          out.key = KeyOf(ev.key.keysym.sym);
          if (out.key == KeyCode::None) continue;
          break;
        // The "will" and "did" events map to the same type, so the sink can get it twice in a row
        // for one switch.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: out.type = T::EnteredBackground; break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: out.type = T::EnteredForeground; break;
        case SDL_WINDOWEVENT:
          switch (ev.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: out.type = T::Minimized; break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED: out.type = T::Restored; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: out.type = T::FocusLost; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = T::FocusGained; break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
              // Screen is updated before the event is passed on, so whoever handles Resized
              // already sees the new size.
              UpdateScreenSize();
              out.type = T::Resized;
              out.width = Screen::width;
              out.height = Screen::height;
              break;
            }
            default: continue;
          }
          break;
        default: continue;
      }
      sink.Handle(out);
    }
  }
};

// Whether a window could appear at all. On a Linux desktop that takes X11 or Wayland (or a video
// driver chosen by hand); SDL would otherwise fall back to a driver that shows nothing.
bool HasDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
  // A variable that is set but empty counts as not set.
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* v = std::getenv(var); v && *v) return true;
  return false;
#else
  return true;
#endif
}

// Reads back what the backend rendered last, so a Render call must come first. The callers turn
// false into exit status 1.
bool Screenshot(RenderBackend& backend, const std::filesystem::path& file) {
  Bitmap image;
  if (!backend.ReadPixels(image)) {
    LogError("Cannot write screenshot " + file.string() + ": no frame was rendered");
    return false;
  }
  if (!WritePng(image, file.string())) return false;
  Log("Screenshot written to " + file.string());
  return true;
}

int RunOffscreen(Scene& scene, const WindowOptions& o) {
  // Declared before the backend, so that on return the backend is destroyed while its context
  // still exists.
  auto gl = OffscreenGl::Create();
  if (!gl) return 1;
  auto backend = GlBackend::Create(gl->es());
  if (!backend) return 1;
  RenderQuality::scale = 1.0f;  // a screenshot shows the game at its finest
  Screen::width = o.width;
  Screen::height = o.height;
  RenderService& render = scene.GetService<RenderService>();
  // The first frame runs without asking; after that stopAfter gets the number of frames run. If it
  // returns true at 3, it is asked with 1, 2 and 3, and three frames run. Without it the loop ends
  // after one.
  for (long long frame = 0; frame == 0 || (o.stopAfter && !o.stopAfter(frame));) {
    if (o.beforeFrame) o.beforeFrame();
    scene.Frame(o.fixedDelta);
    ++frame;
  }
  // Nobody sees the frames offscreen but the last: only that one is rendered, so however long the
  // run, no queue of frames the GPU has yet to finish builds up.
  render.Render(*backend);
  // No screenshot wanted counts as success; otherwise the status follows the write.
  const int status = o.screenshot.empty() || Screenshot(*backend, o.screenshot) ? 0 : 1;
  scene.SendApplicationQuit();
  return status;
}

// A window's run, one frame at a time: the desktop loop and the page's animation frames both call
// Frame until it says the run is over.
class WindowedRun {
 public:
  enum class Step { Ran, Paused, Over };

  WindowedRun(Scene& scene, const WindowOptions& o) : scene_(scene), o_(o), render_(scene.GetService<RenderService>()), sink_(scene) {}

  // False with the reason in `error`.
  bool Open(std::string& error) {
    if (!win_.Open(o_, error)) return false;
    backend_ = GlBackend::Create(win_.es);
    if (!backend_) {
      error = "The window's GL context cannot run the game's shaders";
      return false;
    }
    win_.UpdateScreenSize();
    Haptics::UseDevice();
    last_ = Now();
    return true;
  }

  Step Frame() {
    win_.Pump(sink_);
    if (sink_.quitRequested()) return Step::Over;
    if (sink_.paused()) {
      last_ = Now();  // nothing runs while the game is away; the clock restarts on return
      return Step::Paused;
    }
#ifndef __EMSCRIPTEN__
    // In a page the animation frames pace the game: a swap interval of 0 there would make SDL run
    // it on back-to-back timeouts, which starve the page's touch input and its drawing.
    const int wantSwap = Time::vSyncCount > 0 ? 1 : 0;
    if (wantSwap != appliedSwap_) {
      appliedSwap_ = wantSwap;
      SDL_GL_SetSwapInterval(wantSwap);
    }
#endif
    const double now = Now();
    const float dt = std::clamp(static_cast<float>(now - last_), 0.0f, Time::maximumDeltaTime);
    last_ = now;
    if (o_.beforeFrame) o_.beforeFrame();
    scene_.Frame(dt);
    if (backend_) {
      backend_->SetSamples(RenderQuality::msaa);
      render_.Render(*backend_);
      backend_->Present(Screen::width, Screen::height);
      SDL_GL_SwapWindow(win_.window);
    }
    return o_.stopAfter && o_.stopAfter(++frame_) ? Step::Over : Step::Ran;
  }

  // The desktop's own pacing: how long to sleep after a frame.
  double WaitAfterFrame() {
    const bool swapWaits = appliedSwap_ == 1 && SDL_GL_GetSwapInterval() == 1;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(win_.window);
    const double refresh = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 60.0;
    const double interval = FrameLimiter::Interval(Time::vSyncCount, Time::targetFrameRate, swapWaits, refresh);
    return limiter_.WaitAfterFrame(Now(), interval);
  }

  // The GL context and everything in it is gone (the browser took it back): nothing is drawn
  // until a new backend is made in the context that comes back, uploading everything again.
  void ContextLost() {
    backend_.reset();
    Log("The GL context was lost; drawing stops until it is back");
  }
  void ContextRestored() {
    backend_ = GlBackend::Create(win_.es);
    if (backend_) Log("The GL context is back; everything is uploaded again");
  }

  // Pausing now rather than at the next frame: a page that is hidden gets no more frames, and
  // what pausing saves must be saved before it may be closed.
  void AwayNow(bool away) {
    PlatformEvent e;
    e.type = away ? PlatformEvent::Type::Minimized : PlatformEvent::Type::Restored;
    sink_.Handle(e);
  }

  // The exit status; the last frame again as the screenshot when one was asked for.
  int Finish() {
    int status = 0;
    if (!o_.screenshot.empty() && backend_) {
      // The last frame again at the screen's own size and finest, however the player has it drawn.
      const float scale = RenderQuality::scale;
      RenderQuality::scale = 1.0f;
      backend_->SetSamples(4);
      render_.Render(*backend_);
      RenderQuality::scale = scale;
      if (!Screenshot(*backend_, o_.screenshot)) status = 1;
    }
    scene_.SendApplicationQuit();
    Haptics::Shutdown();
    return status;
  }

  const WindowOptions& options() const { return o_; }

 private:
  Scene& scene_;
  WindowOptions o_;
  RenderService& render_;
  Window win_;
  std::unique_ptr<GlBackend> backend_;
  PlatformEvents sink_;
  FrameLimiter limiter_;
  int appliedSwap_ = -1;
  double last_ = 0.0;
  long long frame_ = 0;
};

#ifdef __EMSCRIPTEN__
// The page's animation frames drive the run; it is over when Frame says so, or never.
void RunInPage(std::unique_ptr<WindowedRun> run) {
  static WindowedRun* current = nullptr;
  current = run.release();
  const char* canvas = "#canvas";
  emscripten_set_webglcontextlost_callback(canvas, nullptr, true, [](int, const void*, void*) -> EM_BOOL {
    if (current) current->ContextLost();
    return true;  // asks the browser to give the context back
  });
  emscripten_set_webglcontextrestored_callback(canvas, nullptr, true, [](int, const void*, void*) -> EM_BOOL {
    if (current) current->ContextRestored();
    return true;
  });
  emscripten_set_visibilitychange_callback(nullptr, true, [](int, const EmscriptenVisibilityChangeEvent* e, void*) -> EM_BOOL {
    if (current) current->AwayNow(e->hidden);
    return false;
  });
  // A page being closed or swapped out may not have been hidden first.
  void (*pageHidden)() = [] {
    if (current) current->AwayNow(true);
  };
  const std::string listen = "window.addEventListener('pagehide', function() { wasmTable.get(" +
                             std::to_string(reinterpret_cast<std::intptr_t>(pageHidden)) + ")(); });";
  emscripten_run_script(listen.c_str());
  emscripten_set_main_loop([] {
    if (!current || current->Frame() != WindowedRun::Step::Over) return;
    emscripten_cancel_main_loop();
    WindowedRun* run = current;
    current = nullptr;
    const int status = run->Finish();
    const std::function<void(int)> ended = run->options().ended;
    delete run;
    if (ended) ended(status);
  }, 0, false);
}
#endif

}  // namespace

int RunWindowed(Scene& scene, const WindowOptions& o) {
  auto end = [&](int status) {
    if (o.ended) o.ended(status);
    return status;
  };
  if (o.offscreen) return end(RunOffscreen(scene, o));
  if (!HasDisplay()) {
    if (!o.screenshot.empty()) {
      Log("No display: rendering the screenshot offscreen");
      return end(RunOffscreen(scene, o));
    }
    LogError("Cannot open a window: no display. Run with --headless to play without one, or add --screenshot to "
             "render offscreen.");
    return end(1);
  }
  auto run = std::make_unique<WindowedRun>(scene, o);
  if (std::string error; !run->Open(error)) {
    run.reset();
    if (!o.screenshot.empty()) {
      Log(error + "; rendering the screenshot offscreen");
      return end(RunOffscreen(scene, o));
    }
    LogError(error + ". Run with --headless to play without a display, or add --screenshot to render offscreen.");
    return end(1);
  }
#ifdef __EMSCRIPTEN__
  RunInPage(std::move(run));
  return 0;
#else
  for (WindowedRun::Step step; (step = run->Frame()) != WindowedRun::Step::Over;) {
    if (step == WindowedRun::Step::Paused) {
      SDL_WaitEventTimeout(nullptr, 100);
      continue;
    }
    if (const double wait = run->WaitAfterFrame(); wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  const int status = run->Finish();
  run.reset();  // the window closes before the run is reported over
  return end(status);
#endif
}

}  // namespace eng
