// SplinePath: a smooth curve through control points (centripetal Catmull-Rom), measured by arc
// length, with groups of triggers placed along it. Control points are in the path object's local
// space, so moving the object moves the whole path; distances are measured in that space.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace eng {

// A point on the path in world space.
struct SplineSample {
  Vec3 position{0.0f};
  Vec3 forward = kForward;  // unit tangent in the direction of travel
  Quat rotation = IdentityQuat();
  double percent = 0.0;
};

// A trigger at `position` (0 at the start of the path, 1 at its end, by arc length); followers
// raise `onCross` when they pass it.
struct SplineTrigger {
  std::string name;
  double position = 0.0;
  Event<void()> onCross;
};

// Triggers live in deques so that adding one never moves the others: a listener may add triggers
// while a follower is raising one.
struct SplineTriggerGroup {
  std::string name;
  std::deque<SplineTrigger> triggers;
};

class SplinePath : public Component {
 public:
  // Replaces the control points; fewer than two points make a path of length 0.
  void SetPoints(std::vector<Vec3> localPoints);
  const std::vector<Vec3>& points() const { return points_; }

  // Length of the curve in the path's local units.
  double length() const { return length_; }

  // Point at `percent` of the arc length (clamped to 0..1), in world space.
  SplineSample Evaluate(double percent) const;
  SplineSample EvaluateDistance(double distance) const;
  double DistanceToPercent(double distance) const;
  double PercentToDistance(double percent) const { return percent * length_; }

  // Adds a trigger to the group (created when missing), keeping it for the path's lifetime.
  // Positions outside 0..1 are clamped with a warning naming the path and the trigger.
  SplineTrigger& AddTrigger(const std::string& group, double position, std::string name = {});
  // Groups in the order they were first named; add listeners to their triggers' onCross.
  std::deque<SplineTriggerGroup>& triggerGroups() { return groups_; }
  const std::deque<SplineTriggerGroup>& triggerGroups() const { return groups_; }

 private:
  struct Span {
    Vec3 c0, c1, c2, c3;       // p(u) = c0 + c1 u + c2 u^2 + c3 u^3 for u in 0..1
    double start = 0.0;        // arc length at u = 0
    std::vector<double> table;  // arc length from the span's start at evenly spaced u
  };
  void Rebuild();
  Vec3 LocalPoint(size_t span, double u) const;
  Vec3 LocalTangent(size_t span, double u) const;
  void Locate(double distance, size_t& span, double& u) const;

  std::vector<Vec3> points_;
  std::vector<Span> spans_;
  double length_ = 0.0;
  std::deque<SplineTriggerGroup> groups_;
};

}  // namespace eng
