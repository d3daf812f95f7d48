/*
 * Builds the tweens the game asks for. Each call wraps a getter and a setter in a ValueTween, ties
 * it to the life token of a target and hands it to the service of that target's scene. The service
 * later calls Begin once to read the start value, then Apply to write each blend.
 */
#include "engine/tween/tweens.h"

#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/canvas_group.h"

namespace eng::Tweens {
namespace {

int RoundToInt(double v) {
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  // Limits are checked before the cast, because casting a double outside the int range is
  // undefined. Written as a negation, the test also sends NaN to the lowest int.
  if (!(v > lo)) return std::numeric_limits<int>::min();
  if (v >= hi) return std::numeric_limits<int>::max();
  return static_cast<int>(std::nearbyint(v));  // halves go to the even neighbour
}

template <class T>
class ValueTween final : public TweenState {
 public:
  ValueTween(std::function<T()> get, std::function<void(T)> set, T to)
      : get_(std::move(get)), set_(std::move(set)), to_(to) {}
  void Begin() override { from_ = get_(); }
  void Apply(float k) override {
    if constexpr (std::is_same_v<T, int>) {
      // Worked out in double, since to_ - from_ can overflow an int and a float cannot hold every
      // int exactly. From 10 to 20 at k = 0.26 gives 12.6, stored as 13; an overshoot past the int
      // range is clamped.
      const double from = from_;
      set_(RoundToInt(from + (static_cast<double>(to_) - from) * static_cast<double>(k)));
    } else {
      set_(from_ + (to_ - from_) * k);
    }
  }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  // Holds no meaningful value until Begin has run.
  T from_{};
  T to_;
};

template <class T>
Tween Start(Scene& scene, const Object& target, std::function<T()> get, std::function<void(T)> set, T to,
            float duration) {
  auto state = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), to);
  state->target = target.Life();
  // A zero, negative or NaN duration becomes 0, which the service treats as full progress on the
  // first step after the delay.
  state->duration = duration > 0.0f ? duration : 0.0f;
  return scene.GetService<TweenService>().Add(std::move(state));
}

}  // namespace

Tween DoFade(CanvasGroup& group, float to, float duration) {
  CanvasGroup* g = &group;  // the tween never outlives the group: it stops when the group dies
  return Start<float>(
      group.scene(), group, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, to, duration);
}

Tween DoScale(Transform& transform, const Vec3& to, float duration) {
  Transform* t = &transform;  // owned by its object, which is the tween's target
  return Start<Vec3>(
      transform.gameObject().scene(), transform.gameObject(), [t] { return t->localScale(); },
      [t](Vec3 s) { t->SetLocalScale(s); }, to, duration);
}

Tween DoScale(Transform& transform, float to, float duration) { return DoScale(transform, Vec3(to), duration); }

Tween To(Component& owner, std::function<float()> getter, std::function<void(float)> setter, float to,
         float duration) {
  // Only the owner's life is watched, so whatever else the two functions capture must stay valid
  // on its own.
  return Start<float>(owner.scene(), owner, std::move(getter), std::move(setter), to, duration);
}

Tween To(Component& owner, std::function<int()> getter, std::function<void(int)> setter, int to,
         float duration) {
  return Start<int>(owner.scene(), owner, std::move(getter), std::move(setter), to, duration);
}

}  // namespace eng::Tweens
