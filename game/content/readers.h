// The readers of the single records of the content files, used by LoadContent. Each reads the
// members of one JSON object into its record and reports what is wrong.
#pragma once
#include "game/content/asset_files.h"
#include "game/content/content.h"
#include "game/content/json_reader.h"

namespace Tolvik::Level {

void ReadWeapon(ObjectReader& r, const Content& c, const AssetFiles& files, WeaponData& out);
void ReadLevel(ObjectReader& r, const Content& c, LevelData& out);
void ReadPlayerData(ObjectReader& r, Tolvik::Utils::PlayerData& out);
void ReadScene(ObjectReader& r, const Content& c, const AssetFiles& files, SceneTuning& out);
void ReadBattleTuning(ObjectReader& r, const Content& c, BattleTuning& out);

void ReadTitanKind(ObjectReader& r, const AssetFiles& files, TitanKind& out);
void ReadProjectileKind(ObjectReader& r, const Content& c, ProjectileKind& out);
void ReadEffect(ObjectReader& r, const AssetFiles& files, EffectData& out);
// A sound file name: the file must be in the sounds folder and readable as a sound; its bytes go
// with the reference.
bool ReadSound(ObjectReader& r, const char* key, const AssetFiles& files, SoundRef& out);
void ReadPath(ObjectReader& r, PathData& out);
void ReadEnvironment(ObjectReader& r, const Content& c, EnvironmentData& out);
void ReadPattern(ObjectReader& r, PatternData& out);
void ReadColorScheme(ObjectReader& r, ColorSchemeData& out);

}  // namespace Tolvik::Level
