#include "engine/platform/frame_limiter.h"

#include <algorithm>

namespace eng {

double FrameLimiter::Interval(int vSyncCount, int targetFrameRate, bool swapWaitsForDisplay, double refreshRate) {
  if (vSyncCount > 0) {
    const double refresh = refreshRate > 0.0 ? refreshRate : 60.0;
    // The swap waits one refresh; for counts above one (or no waiting swap) we wait the rest.
    if (swapWaitsForDisplay && vSyncCount == 1) return 0.0;
    return static_cast<double>(vSyncCount) / refresh;
  }
  if (targetFrameRate > 0) return 1.0 / static_cast<double>(targetFrameRate);
  return 0.0;
}

double FrameLimiter::WaitAfterFrame(double now, double interval) {
  if (interval <= 0.0) {
    next_ = -1.0;
    return 0.0;
  }
  next_ = next_ < 0.0 ? now + interval : next_ + interval;
  if (next_ < now) next_ = now;  // a stall: start a fresh beat from here
  return std::max(0.0, next_ - now);
}

}  // namespace eng
