// The windowed run loop: opens the game's portrait window (resizable, high-DPI aware) and runs the
// scene in it until the window closes or a frame count is reached, one frame per loop: window
// events, the scene's frame with the real frame time (clamped to Time::maximumDeltaTime), render,
// present, then the frame limiter. Offscreen, the same loop renders without a window or a display
// at a fixed frame time (screenshots of headless runs). In a web page the window is the page's
// canvas and the page's animation frames run the same frames, with no limiter of our own.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace eng {

class Scene;

struct WindowOptions {
  std::string title = "Ink Titans";
  int width = 450;  // window size in screen points; offscreen, in pixels
  int height = 800;
  // Asked after each frame with the number of frames run: true ends the run. Without it a window
  // runs until it is closed and an offscreen run renders one frame.
  std::function<bool(long long framesRun)> stopAfter;
  std::filesystem::path screenshot;  // write the last rendered frame here as PNG
  bool offscreen = false;
  float fixedDelta = 1.0f / 60.0f;  // frame time offscreen
  std::function<void()> beforeFrame;  // runs before each frame (input scripts, the autoplay player)
  // Called once when the run is over, with its exit status.
  std::function<void(int status)> ended;
};

// Runs the loop; the exit status for main (0, or 1 when no window or GL context could be made or
// the screenshot could not be written, with a log line saying why). Where the page's frames drive
// the loop it returns 0 at once and the run goes on after it: the scene and everything the
// callbacks use must then stay alive until `ended`.
int RunWindowed(Scene& scene, const WindowOptions& options);

}  // namespace eng
