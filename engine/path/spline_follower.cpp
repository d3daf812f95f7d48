#include "engine/path/spline_follower.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace eng {

// Steps every enabled follower of the scene in the Movers phase.
class PathService : public Service {
 public:
  explicit PathService(Scene&) {}
  void Add(SplineFollower& f) { followers_.emplace_back(&f); }
  void Run(Phase phase, float dt) override {
    if (phase != Phase::Movers) return;
    const size_t count = followers_.size();  // followers enabled meanwhile start next frame
    for (size_t i = 0; i < count; ++i) {
      SplineFollower* f = followers_[i].Get();
      if (f && f->isActiveAndEnabled()) {
        f->Step(dt);
        continue;
      }
      if (f) f->registered_ = false;
      followers_[i].Reset();
    }
    std::erase_if(followers_, [](const Ref<SplineFollower>& r) { return !r; });
  }

 private:
  std::vector<Ref<SplineFollower>> followers_;
};

namespace {

// Orders triggers along the path; group and index break ties between triggers at one position.
struct TriggerKey {
  double at;
  size_t group;
  size_t index;
  auto operator<=>(const TriggerKey&) const = default;
};

}  // namespace

void SplineFollower::OnEnable() {
  if (registered_) return;
  registered_ = true;
  scene().GetService<PathService>().Add(*this);
}

void SplineFollower::SetPath(SplinePath* path) {
  if (path_.Get() == path) return;
  path_ = Ref<SplinePath>(path);
  distance_ = 0.0;
  ++jumps_;
}

void SplineFollower::SetDistance(double distance) {
  ++jumps_;
  const SplinePath* p = path_.Get();
  distance_ = p ? std::clamp(distance, 0.0, p->length()) : 0.0;
  Place();
}

void SplineFollower::SetPercent(double percent) {
  const SplinePath* p = path_.Get();
  SetDistance(p ? p->PercentToDistance(std::clamp(percent, 0.0, 1.0)) : 0.0);
}

double SplineFollower::percent() const {
  const SplinePath* p = path_.Get();
  return p ? p->DistanceToPercent(distance_) : 0.0;
}

void SplineFollower::Place() {
  const SplinePath* p = path_.Get();
  if (!p) return;
  const SplineSample s = p->EvaluateDistance(distance_);
  if (applyRotation)
    transform().SetPositionAndRotation(s.position, s.rotation);
  else
    transform().SetPosition(s.position);
}

bool SplineFollower::Interrupted(unsigned jumps, const SplinePath* path) const {
  return jumps != jumps_ || path_.Get() != path || !isActiveAndEnabled();
}

void SplineFollower::Step(float deltaTime) {
  SplinePath* p = path_.Get();
  if (!p) return;
  const double length = p->length();
  const double from = distance_;
  const double to = std::clamp(from + static_cast<double>(followSpeed) * deltaTime, 0.0, length);
  const bool forward = to > from;
  distance_ = to;
  Place();
  if (to == from) return;

  // Raise the passed triggers in travel order: forwards those in (from, to], backwards those in
  // [to, from). A listener that stops this follower leaves it standing at its trigger.
  const unsigned jumps = jumps_;
  constexpr size_t kNone = std::numeric_limits<size_t>::max();
  TriggerKey cursor = forward ? TriggerKey{from, kNone, kNone} : TriggerKey{from, 0, 0};
  for (;;) {
    SplineTrigger* next = nullptr;
    TriggerKey best{};
    auto& groups = p->triggerGroups();
    for (size_t g = 0; g < groups.size(); ++g) {
      auto& triggers = groups[g].triggers;
      for (size_t i = 0; i < triggers.size(); ++i) {
        const TriggerKey key{triggers[i].position * length, g, i};
        const bool inRange = forward ? (key > cursor && key.at <= to) : (key < cursor && key.at >= to);
        if (inRange && (!next || (forward ? key < best : key > best))) {
          next = &triggers[i];
          best = key;
        }
      }
    }
    if (!next) break;
    cursor = best;
    next->onCross.Invoke();
    if (Interrupted(jumps, p)) {
      if (jumps == jumps_ && path_.Get() == p) {
        distance_ = best.at;
        Place();
        // Stopped by a trigger at the very end: the end has still been reached.
        if (forward && best.at >= length) onEndReached.Invoke();
      }
      return;
    }
  }
  if (forward && to >= length)
    onEndReached.Invoke();
  else if (!forward && to <= 0.0)
    onBeginningReached.Invoke();
}

}  // namespace eng
