/*
 * Reads the battle's gun, air raid and titan impact values, looking effect names up in the effects
 * catalog, which must be filled beforehand. The numbers are optional, with defaults in
 * BattleTuning, but both groups and the three effect names are required.
 */
#include "game/content/battle_tuning.h"
#include "game/content/readers.h"

namespace Tolvik::Level {

void ReadBattleTuning(ObjectReader& r, const Content& c, BattleTuning& out) {
  // Shared by the three lookups. A name is copied out only after its own lookup succeeded, so a
  // failed one cannot pass on the effect found before it.
  AssetRef<EffectData> effect;
  r.Object("gun", Need::Required, [&](ObjectReader& gun) {
    gun.Float("PowerRecoil", out.gun.PowerRecoil, Need::Optional, 0.0f, 100.0f);
    gun.Float("aimDistance", out.gun.aimDistance, Need::Optional, 1.0f, 1000.0f);
    gun.Float("markerDistance", out.gun.markerDistance, Need::Optional, 0.5f, 1000.0f);
    if (gun.Name("muzzleFlash", effect, Need::Required, c.effects, "effect")) out.gun.muzzleFlash = effect.name;
  });
  r.Object("airRaid", Need::Required, [&](ObjectReader& air) {
    air.Float("bomberSpeed", out.airRaid.bomberSpeed, Need::Optional, 0.1f, 1000.0f);
    air.Float("bomberRateOfFire", out.airRaid.bomberRateOfFire, Need::Optional, 0.01f, 60.0f);
    air.Float("bombDamage", out.airRaid.bombDamage, Need::Optional, 0.0f, 1e6f);
    air.Float("bombRadius", out.airRaid.bombRadius, Need::Optional, 0.0f, 100.0f);
    if (air.Name("explosion", effect, Need::Required, c.effects, "effect")) out.airRaid.explosion = effect.name;
  });
  if (r.Name("titanImpact", effect, Need::Required, c.effects, "effect")) out.titanImpact = effect.name;
}

}  // namespace Tolvik::Level
