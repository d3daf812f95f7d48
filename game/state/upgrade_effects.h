// What the upgrade tracks give in battle: DAMAGE raises each shot's damage, FIRE RATE shortens the
// time between shots, ARMOR lets the gun take a titan's blow once per step before the level is
// lost. Every effect comes from a track's stored level alone; the stored record is never touched.
#pragma once
#include <string>

#include "game/state/player_data.h"

namespace Tolvik::Utils {

// The upgrade buttons' order, which is the order of the tracks in the record.
enum class UpgradeTrack { Damage = 0, FireRate = 1, Armor = 2 };

struct UpgradeEffects {
  float damageMultiplier = 1.0f;      // times the weapon's damage
  float fireIntervalMultiplier = 1.0f;  // times the weapon's time between shots
  int armorGraces = 0;                // titans the gun survives per level
};

// Per step bought: +20 % damage; the fire rate +15 % (the time between shots divided by
// 1 + 0.15 per step); one more blow survived. Steps beyond kMaxSteps count as kMaxSteps, so a
// damaged record cannot make the gun absurd.
inline constexpr float kDamagePerStep = 0.20f;
inline constexpr float kFireRatePerStep = 0.15f;
inline constexpr int kMaxSteps = 30;

// Purchases made on a track: its level above the first, within 0 to kMaxSteps.
int UpgradeSteps(const PlayerUpgradeData& track);
UpgradeEffects EffectsAt(int damageSteps, int fireRateSteps, int armorSteps);
// The effects of a record's tracks; a missing track gives nothing.
UpgradeEffects EffectsOf(const PlayerData& data);
// What the next purchase on the track raises its effect to, for the upgrade button: "+20% DMG",
// "+15% RATE", "2 SHIELDS".
std::string NextUpgradeText(UpgradeTrack track, const PlayerUpgradeData& data);

}  // namespace Tolvik::Utils
