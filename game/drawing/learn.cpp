/*
 * Moves a hand along a weapon outline at constant speed, as a loop that restarts with a tick
 * sound. Start builds the route and Update steps the hand towards path[index], moving on to the
 * next point once the hand is close enough.
 */
#include "game/drawing/learn.h"

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/state/game_sounds.h"
#include "game/state/static_manager.h"

namespace {
constexpr float kReachDistance = 0.1f;
}

void Learn::Start() {
  // The route runs backwards over the outline from its last point and closes on that point again:
  // outline point 0 is never visited, so the hand's loop has no seam.
  path = polygonCollider2D ? polygonCollider2D->points : std::vector<eng::Vec2>{};
  // A signed count keeps n - 2 negative for an empty outline, so the loop is skipped.
  const int n = static_cast<int>(path.size());
  // Only the first n - 1 entries are rewritten; the last keeps the outline's last point. Points A,
  // B, C, D give the route D, C, B, D.
  for (int i = 0; i <= n - 2; ++i) path[i] = polygonCollider2D->points[n - 1 - i];

  if (path.empty()) {
    eng::LogWarning("Learn on '" + gameObject().name() + "': the tutorial outline has no points; the hand stays still");
  } else {
    PlaceHand(path[index]);
  }
  if (Tolvik::Utils::StaticManager::GetLevelID() > 2) gameObject().SetActive(false);
}

void Learn::Update() {
  if (eng::Input::GetMouseButtonDown(0)) gameObject().SetActive(false);
  if (path.empty() || !hand) return;

  const int n = static_cast<int>(path.size());
  const eng::Vec2 at(hand->transform().localPosition());
  if (glm::distance(path[index], at) < kReachDistance) {
    ++index;
    if (index == n) {
      index = 0;
      Tolvik::Utils::GameSounds::Play(Tolvik::Utils::GameSounds::sounds.tutorialTick, 0.5f);
      PlaceHand(path[0]);
    }
  }
  const eng::Vec2 from(hand->transform().localPosition());
  const eng::Vec2 to = path[index];
  const float step = speed * eng::Time::deltaTime;
  const float left = glm::distance(from, to);
  // Landing on the point when it is within one step prevents overshoot. At speed 4 and a 0.02 s
  // frame the step is 0.08.
  PlaceHand(left <= step || left == 0.0f ? to : from + (to - from) / left * step);
}

void Learn::PlaceHand(eng::Vec2 at) {
  if (hand) hand->transform().SetLocalPosition(eng::Vec3(at, 0.0f));
}
