// FrameLimiter: keeps the windowed loop at the frame rate the game asked for. With a vertical-sync
// count above zero the display paces the frames (refresh rate / count; emulated when the swap
// cannot wait for the display); with it at zero a positive target frame rate caps the rate;
// otherwise frames run as fast as they can.
#pragma once

namespace eng {

class FrameLimiter {
 public:
  // Seconds between frame starts that the loop must keep itself; 0 = no wait of its own.
  static double Interval(int vSyncCount, int targetFrameRate, bool swapWaitsForDisplay, double refreshRate);

  // Called when a frame is done at `now` (seconds): how long to sleep before the next one starts.
  // Frames start on a steady beat; after a stall the beat restarts instead of rushing to catch up.
  double WaitAfterFrame(double now, double interval);

 private:
  double next_ = -1.0;
};

}  // namespace eng
