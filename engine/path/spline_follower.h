// SplineFollower: carries its object along a SplinePath at a speed in units per second, raising
// each trigger it passes once and the end (or beginning) notification when it arrives there.
// Followers move in the Movers phase of the frame, while enabled and active.
#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/path/spline_path.h"

namespace eng {

class SplineFollower : public Behaviour {
 public:
  // Units per second along the path; negative follows it backwards.
  float followSpeed = 1.0f;
  // Turn the object to face along the path as well as moving it.
  bool applyRotation = true;

  // Arrived at the end moving forwards / at the start moving backwards.
  Event<void()> onEndReached;
  Event<void()> onBeginningReached;

  // Follows `path` from its start; giving the path it already follows keeps the distance.
  void SetPath(SplinePath* path);
  SplinePath* path() const { return path_.Get(); }

  // Jump to a place on the path at once, raising no trigger and no end notification.
  void SetDistance(double distance);
  void SetPercent(double percent);
  double distance() const { return distance_; }
  double percent() const;

  void OnEnable() override;

 private:
  friend class PathService;
  void Step(float deltaTime);
  void Place();
  bool Interrupted(unsigned jumps, const SplinePath* path) const;

  Ref<SplinePath> path_;
  double distance_ = 0.0;
  unsigned jumps_ = 0;  // bumped by every SetDistance and SetPath, so a listener's jump wins
  bool registered_ = false;
};

}  // namespace eng
