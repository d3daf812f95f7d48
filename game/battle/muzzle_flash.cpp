#include "game/battle/muzzle_flash.h"

#include <limits>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"

namespace {
constexpr float kFrontDepth = 0.04f;  // stroke points this close behind the foremost one form the front end
constexpr float kAhead = 0.45f;  // world units in front of the drawing's tip
}  // namespace

void MuzzleFlash::Awake() {
  if (star) star->SetActive(false);
}

void MuzzleFlash::Fire() {
  if (!star) return;
  ++shots_;
  const float pulse = 0.8f + 0.35f * static_cast<float>(shots_ % 3) / 2.0f;
  star->SetActive(true);
  if (glow) {
    glow->startSize = size * pulse;
    glow->Emit(1);
  }
  left_ = seconds;
}

void MuzzleFlash::Update() {
  if (left_ <= 0.0f) return;
  left_ -= eng::Time::deltaTime;
  if (left_ <= 0.0f && star) star->SetActive(false);
}

void MuzzleFlash::PlaceAtFrontEnd(const eng::Transform& gun, const eng::Vec3& forward) {
  std::vector<eng::Vec3> points;
  for (const eng::LineRenderer* line : gun.gameObject().GetComponentsInChildren<eng::LineRenderer>(true))
    for (const eng::Vec3& p : line->positions())
      points.push_back(line->useWorldSpace ? p : line->transform().TransformPoint(p));
  if (points.empty()) return;
  float front = -std::numeric_limits<float>::infinity();
  for (const eng::Vec3& p : points) front = std::max(front, glm::dot(p, forward));
  eng::Vec3 sum(0.0f);
  int count = 0;
  for (const eng::Vec3& p : points)
    if (glm::dot(p, forward) >= front - kFrontDepth) {
      sum += p;
      ++count;
    }
  // A little ahead of the tip, so the drawn gun's own thickness does not hide it.
  transform().SetPosition(sum / static_cast<float>(count) + forward * kAhead);
}
