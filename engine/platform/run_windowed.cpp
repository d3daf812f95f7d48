/*
 * Runs a scene either in an SDL window with an OpenGL context or offscreen without a window. A
 * missing display or a failed window leads offscreen when a screenshot is wanted, and otherwise to
 * an error and status 1. In the window, each pass turns SDL events into platform events for the
 * sink, does nothing more while the game is paused, and otherwise steps the scene, renders,
 * presents, swaps and sleeps off the spare time. Both paths share the static Screen size, which
 * has to be set before the first frame because pointer positions are scaled by it.
 */
#include "engine/platform/run_windowed.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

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

}  // namespace

int RunWindowed(Scene& scene, const WindowOptions& o) {
  if (o.offscreen) return RunOffscreen(scene, o);
  if (!HasDisplay()) {
    if (!o.screenshot.empty()) {
      Log("No display: rendering the screenshot offscreen");
      return RunOffscreen(scene, o);
    }
    LogError("Cannot open a window: no display. Run with --headless to play without one, or add --screenshot to "
             "render offscreen.");
    return 1;
  }
  int status = 0;
  {
    // Locals are destroyed in reverse order, so the window and its context outlive the backend
    // created below.
    Window win;
    std::string error;
    if (!win.Open(o, error)) {
      if (!o.screenshot.empty()) {
        Log(error + "; rendering the screenshot offscreen");
        return RunOffscreen(scene, o);
      }
      LogError(error + ". Run with --headless to play without a display, or add --screenshot to render offscreen.");
      return 1;
    }
    auto backend = GlBackend::Create(win.es);
    if (!backend) return 1;
    // The first Pump may already convert pointer positions, so the real size has to be known
    // before the loop.
    win.UpdateScreenSize();
    Haptics::UseDevice();
    RenderService& render = scene.GetService<RenderService>();
    PlatformEvents sink(scene);
    FrameLimiter limiter;
    // Matches neither 0 nor 1, so the first frame sets the swap interval.
    int appliedSwap = -1;
    double last = Now();
    long long frame = 0;

    while (true) {
      win.Pump(sink);
      // Tested before the pause, so a paused game can still be closed.
      if (sink.quitRequested()) break;
      // The wait ends early when an event arrives and, given a null pointer, leaves that event
      // queued for Pump. Resetting `last` keeps the time away out of the next frame's dt.
      if (sink.paused()) {
        // Nothing runs while the game is away; the clock restarts on return.
        SDL_WaitEventTimeout(nullptr, 100);
        last = Now();
        continue;
      }
      // Counts above 1 also ask for an interval of 1; the limiter gets the full count below.
      const int wantSwap = Time::vSyncCount > 0 ? 1 : 0;
      if (wantSwap != appliedSwap) {
        appliedSwap = wantSwap;
        SDL_GL_SetSwapInterval(wantSwap);
      }
      // The driver may not honour the request, so the interval in effect is read back; the limiter
      // has to know whether the swap itself waits.
      const bool swapWaits = wantSwap == 1 && SDL_GL_GetSwapInterval() == 1;

      const double now = Now();
      // After a stall of 2 s with a maximum of 0.1, the scene advances by 0.1. The rest is
      // dropped, not caught up, because `last` moves to `now` either way.
      const float dt = std::clamp(static_cast<float>(now - last), 0.0f, Time::maximumDeltaTime);
      last = now;
      if (o.beforeFrame) o.beforeFrame();
      scene.Frame(dt);
      // Set before each render, so a changed quality setting shows in the next frame.
      backend->SetSamples(RenderQuality::msaa);
      render.Render(*backend);
      backend->Present(Screen::width, Screen::height);
      SDL_GL_SwapWindow(win.window);

      // The count is raised before the call, so the first question is asked with 1.
      if (o.stopAfter && o.stopAfter(++frame)) break;
      SDL_DisplayMode mode{};
      const int display = SDL_GetWindowDisplayIndex(win.window);
      // 60 Hz is assumed when the display or its mode cannot be read.
      const double refresh = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 60.0;
      const double interval = FrameLimiter::Interval(Time::vSyncCount, Time::targetFrameRate, swapWaits, refresh);
      // The clock is read again because the frame and the swap have used up time since `now`.
      const double wait = limiter.WaitAfterFrame(Now(), interval);
      if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    if (!o.screenshot.empty()) {
      // The last frame again at the screen's own size and finest, however the player has it drawn.
      const float scale = RenderQuality::scale;
      // This setting is shared, so it is put back right after the render, before the scene handles
      // the quit.
      RenderQuality::scale = 1.0f;
      backend->SetSamples(4);
      render.Render(*backend);
      RenderQuality::scale = scale;
      if (!Screenshot(*backend, o.screenshot)) status = 1;
    }
    // Sent inside this block, while the window and the GL context are still open.
    scene.SendApplicationQuit();
    Haptics::Shutdown();
  }
  return status;
}

}  // namespace eng
