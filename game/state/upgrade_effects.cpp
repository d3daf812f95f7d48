/*
 * Turns stored track levels into the multipliers and shield count of a battle, and into the text
 * for the next purchase. EffectsOf reads a record and hands its step counts to EffectsAt, which
 * also takes bare counts. NextUpgradeText uses the same steps and constants, so a button and the
 * battle agree.
 */
#include "game/state/upgrade_effects.h"

#include <algorithm>
#include <cmath>

namespace Tolvik::Utils {

int UpgradeSteps(const PlayerUpgradeData& track) {
  // Level 1 is the unbought state: levels of 1 or less give 0 steps, level 4 gives 3, level 31 and
  // above give 30.
  return std::clamp(track.upgradeLevel, 1, kMaxSteps + 1) - 1;
}

UpgradeEffects EffectsAt(int damageSteps, int fireRateSteps, int armorSteps) {
  UpgradeEffects e;
  e.damageMultiplier = 1.0f + kDamagePerStep * static_cast<float>(std::clamp(damageSteps, 0, kMaxSteps));
  // The rate grows evenly, not the interval: 2 steps give 1 / 1.3, about 0.77, and the interval
  // can never reach zero.
  e.fireIntervalMultiplier = 1.0f / (1.0f + kFireRatePerStep * static_cast<float>(std::clamp(fireRateSteps, 0, kMaxSteps)));
  e.armorGraces = std::clamp(armorSteps, 0, kMaxSteps);
  return e;
}

UpgradeEffects EffectsOf(const PlayerData& data) {
  const auto& tracks = data.playerUpgradeData;
  auto steps = [&tracks](UpgradeTrack t) {
    const auto i = static_cast<size_t>(t);
    return i < tracks.size() ? UpgradeSteps(tracks[i]) : 0;
  };
  return EffectsAt(steps(UpgradeTrack::Damage), steps(UpgradeTrack::FireRate), steps(UpgradeTrack::Armor));
}

std::string NextUpgradeText(UpgradeTrack track, const PlayerUpgradeData& data) {
  // A full track stays at kMaxSteps, so its text repeats the effect it already has.
  const int next = std::min(UpgradeSteps(data) + 1, kMaxSteps);
  auto percent = [next](float perStep) { return std::to_string(static_cast<int>(std::lround(perStep * 100.0f * next))); };
  switch (track) {
    case UpgradeTrack::Damage: return "+" + percent(kDamagePerStep) + "% DMG";
    case UpgradeTrack::FireRate: return "+" + percent(kFireRatePerStep) + "% RATE";
    case UpgradeTrack::Armor: return std::to_string(next) + (next == 1 ? " SHIELD" : " SHIELDS");
  }
  return {};
}

}  // namespace Tolvik::Utils
