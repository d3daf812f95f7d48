/*
 * Reads the air raid's ready flag each frame and sets the button's colours and scale from it,
 * without changing the raid's state.
 */
#include "game/battle/air_strike_look.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/battle/air_raid.h"

namespace {
constexpr float kChargingStrength = 0.55f;  // the charge's colour while filling, towards grey
constexpr float kTau = 6.2831853f;
}  // namespace

void AirStrikeLook::Start() {
  if (face) chargingFace_ = face->color;
  // Taken before Update first tints the charge; blending from an already tinted colour would drift
  // further towards grey each frame.
  if (raid && raid->filedImg) readyCharge_ = raid->filedImg->color;
}

void AirStrikeLook::Update() {
  if (!raid || !raid->filedImg) return;
  const bool ready = raid->IsReadyAirStrike;
  const eng::Color grey(0.5f, 0.5f, 0.52f, readyCharge_.a * 0.85f);
  raid->filedImg->color = ready ? readyCharge_ : Lerp(grey, readyCharge_, kChargingStrength);
  if (face) face->color = ready ? readyFace : chargingFace_;
  // The beat swings between 0 and 1, so the default scale runs from 1.0 to 1.08; while charging it
  // is 0, which restores normal size.
  const float beat = ready ? 0.5f + 0.5f * std::sin(eng::Time::time * pulsePerSecond * kTau) : 0.0f;
  const float scale = 1.0f + pulseSize * beat;
  transform().SetLocalScale(eng::Vec3(scale, scale, 1.0f));
}
