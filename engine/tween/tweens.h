// The tween calls the game makes. Each starts a tween in the scene's tween service and returns its
// handle for chaining:  Tweens::DoFade(group, 1.0f, 0.3f).SetEase(Ease::OutSine).SetUpdate(true);
// A tween stops without callbacks once its target (the group, the transform's object, the owner of
// a getter/setter pair) is destroyed.
#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace eng {

class CanvasGroup;
class Transform;

namespace Tweens {

// Alpha of a canvas group, from its value when the tween starts.
Tween DoFade(CanvasGroup& group, float to, float duration);
// Local scale of a transform (uniform or per axis).
Tween DoScale(Transform& transform, float to, float duration);
Tween DoScale(Transform& transform, const Vec3& to, float duration);
// Any value through a getter and a setter; owner is the component the tween belongs to (its scene
// runs the tween, its destruction stops it). Anything else the two touch is best held by Ref. An
// int tween writes the nearest whole number.
Tween To(Component& owner, std::function<float()> getter, std::function<void(float)> setter, float to,
         float duration);
Tween To(Component& owner, std::function<int()> getter, std::function<void(int)> setter, int to,
         float duration);

}  // namespace Tweens
}  // namespace eng
