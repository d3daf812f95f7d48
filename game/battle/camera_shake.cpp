#include "game/battle/camera_shake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace {
constexpr float kFullStrengthDistance = 15.0f;  // blasts nearer than this shake at full strength
constexpr float kFadeDistance = 90.0f;          // and further than this at the weakest
constexpr float kWeakest = 0.25f;
}  // namespace

void CameraShake::Awake() { instance = this; }

void CameraShake::Kick(float strength, const eng::Vec3& at) {
  CameraShake* shake = instance.Get();
  if (!shake || !shake->isActiveAndEnabled()) return;
  const float distance = glm::distance(shake->transform().position(), at);
  const float fade = std::clamp((distance - kFullStrengthDistance) / (kFadeDistance - kFullStrengthDistance), 0.0f, 1.0f);
  const float felt = strength * (1.0f - fade * (1.0f - kWeakest));
  // A new blast never weakens a running shake.
  shake->strength_ = std::max(shake->strength_ * shake->left_ / shake->duration, felt);
  shake->left_ = shake->duration;
}

void CameraShake::Stop() {
  if (CameraShake* shake = instance.Get()) {
    shake->Settle();
    shake->left_ = 0.0f;
  }
}

void CameraShake::Settle() {
  transform().SetLocalPosition(transform().localPosition() - offset_);
  offset_ = eng::Vec3(0.0f);
}

void CameraShake::LateUpdate() {
  Settle();
  if (left_ <= 0.0f) return;
  left_ = std::max(left_ - eng::Time::deltaTime, 0.0f);
  const float t = eng::Time::time;
  const float size = strength_ * left_ / duration;
  // Two unrelated wobbles, so the shake does not trace a line.
  offset_ = eng::Vec3(std::sin(t * 71.0f) + 0.5f * std::sin(t * 113.0f), std::sin(t * 89.0f + 1.3f), 0.0f) * (size / 1.5f);
  transform().SetLocalPosition(transform().localPosition() + offset_);
}

void CameraShake::OnDisable() { Settle(); }
