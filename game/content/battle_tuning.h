// Tunable values of the battle's scene pieces (assets/battle.json): the gun's recoil and aim, the
// effects of the gun and the titans, and the air strike's bomber and bombs.
#pragma once
#include <string>

namespace Tolvik::Level {

struct GunTuning {
  float PowerRecoil = 4.0f;    // units per second of the recoil movement
  float aimDistance = 40.0f;   // the muzzle aims at the screen's centre this far ahead
  float markerDistance = 18.0f;  // where the crosshair shows along the aim
  std::string muzzleFlash;     // effect name
};

struct AirRaidTuning {
  float bomberSpeed = 24.0f;
  float bomberRateOfFire = 0.3f;  // seconds between bombs
  float bombDamage = 150.0f;      // per titan body part in the blast
  float bombRadius = 6.0f;
  std::string explosion;  // effect name
};

struct BattleTuning {
  GunTuning gun;
  AirRaidTuning airRaid;
  std::string titanImpact;  // effect of titan parts hitting the ground
};

}  // namespace Tolvik::Level
