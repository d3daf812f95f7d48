#include <array>

#include "game/content/readers.h"

namespace Tolvik::Level {

namespace {

constexpr std::array<EnumName<TypeWeapon>, 4> kTypeWeapons{{{"Gun", TypeWeapon::Gun},
                                                            {"Automatic", TypeWeapon::Automatic},
                                                            {"MachineGun", TypeWeapon::MachineGun},
                                                            {"GrenadeLauncher", TypeWeapon::GrenadeLauncher}}};
constexpr std::array<EnumName<Direction>, 4> kDirections{
    {{"Top", Direction::Top}, {"Left", Direction::Left}, {"Right", Direction::Right}, {"Down", Direction::Down}}};

// The easing curves of the tween library, by name.
bool IsEaseName(const std::string& name) {
  static const char* families[] = {"Sine", "Quad", "Cubic", "Quart", "Quint", "Expo", "Circ", "Back", "Elastic", "Bounce"};
  if (name == "Linear") return true;
  for (const char* f : families)
    for (const char* kind : {"In", "Out", "InOut"})
      if (name == std::string(kind) + f) return true;
  return false;
}

void ReadTitanOnTheLevel(ObjectReader& r, const Content& c, DataTitanOnTheLevel& out) {
  r.Name("PrefabTitanController", out.PrefabTitanController, Need::Required, c.titans, "titan kind");
  if (r.Float("Health", out.Health, Need::Required) && out.Health <= 0.0f)
    r.Error("Health", "must be greater than 0 (got " + std::to_string(out.Health) + ")");
  r.Float("Speed", out.Speed, Need::Required, 0.0f);
}

}  // namespace

void ReadWeapon(ObjectReader& outer, const Content& c, WeaponData& out) {
  outer.Object("weaponData", Need::Required, [&](ObjectReader& r) {
    r.Float("RateOfFire", out.RateOfFire, Need::Required, 0.0f);
    r.Float("Damage", out.Damage, Need::Required, 0.0f);
    r.Float("RadiusDamage", out.RadiusDamage, Need::Required, 0.0f);
    r.Float("Delay", out.Delay, Need::Required, 0.0f);
    r.Float("CountBullet", out.CountBullet, Need::Required, 0.0f);
    r.Name("PrefabProjectile", out.PrefabProjectile, Need::Required, c.projectiles, "projectile");
    r.Name("EffectContact", out.EffectContact, Need::Required, c.effects, "effect");
    r.Enum<TypeWeapon>("TypeWeapon", out.TypeWeapon, Need::Required, kTypeWeapons);
    r.String("DisplayName", out.DisplayName, Need::Optional);
  });
}

void ReadLevel(ObjectReader& r, const Content& c, LevelData& out) {
  r.Int("NumberLevel", out.NumberLevel, Need::Optional);
  r.Bool("EnableMovingInLevel", out.EnableMovingInLevel, Need::Optional);
  // The travel values matter only on a travelling level; elsewhere they may be left out.
  const Need travel = out.EnableMovingInLevel ? Need::Required : Need::Optional;
  r.Int("CountTitanAtMovingTitan", out.CountTitanAtMovingTitan, travel, 1);
  r.Float("TimeAfterTransition", out.TimeAfterTransition, travel, 0.0f);
  r.Bool("IsLookAtCamera", out.IsLookAtCamera, Need::Optional);
  r.Float("SpeedMoveInLevel", out.SpeedMoveInLevel, travel, 0.0f);
  r.Name("prefabPathMove", out.prefabPathMove, travel, c.paths, "path");
  r.Objects(
      "ListRespawnPoints", travel,
      [&](ObjectReader& p, size_t) {
        DirectionRespawnPoint point;
        p.Vec3("RespawnPoint", point.RespawnPoint, Need::Required);
        p.Enum<Direction>("Direction", point.Direction, Need::Required, kDirections);
        out.ListRespawnPoints.push_back(point);
      },
      out.EnableMovingInLevel ? 1 : 0, out.EnableMovingInLevel ? std::optional<size_t>(6) : std::nullopt);
  r.Int("CountWaveTitan", out.CountWaveTitan, Need::Required, 0);
  r.Float("TimeGenerationTitan", out.TimeGenerationTitan, Need::Required, 0.0f);
  r.Objects(
      "ListTitanOnTheLevel", Need::Required,
      [&](ObjectReader& t, size_t) {
        DataTitanOnTheLevel titan;
        ReadTitanOnTheLevel(t, c, titan);
        out.ListTitanOnTheLevel.push_back(titan);
      },
      1);
  r.Int("CountMiniBoss", out.CountMiniBoss, Need::Required, 1);
  r.Object("MiniBossTitanSettings", Need::Required,
           [&](ObjectReader& t) { ReadTitanOnTheLevel(t, c, out.MiniBossTitanSettings); });
  r.Name("PatternImgWithWeapon", out.PatternImgWithWeapon, Need::Required, c.patterns, "pattern");
  r.Enum<TypeWeapon>("TypeWeapon", out.TypeWeapon, Need::Required, kTypeWeapons);
  r.Name("settingsWeapon", out.settingsWeapon, Need::Required, c.weapons, "weapon");
  r.Float("CountInk", out.CountInk, Need::Required, 0.0f);
  r.Name("Enviroment", out.Enviroment, Need::Required, c.environments, "environment");
}

void ReadPlayerData(ObjectReader& outer, Tolvik::Utils::PlayerData& out) {
  outer.Object("playerData", Need::Required, [&](ObjectReader& r) {
    r.Int("LevelForOpenNewWeapon", out.LevelForOpenNewWeapon, Need::Optional);
    r.Int("LevelStartProgressForOpenNewWeapon", out.LevelStartProgressForOpenNewWeapon, Need::Optional);
    r.Int("equippedHatID", out.equippedHatID, Need::Optional);
    r.Int("equippedWeaponID", out.equippedWeaponID, Need::Optional);
    r.Objects("playerUpgradeData", Need::Optional, [&](ObjectReader& t, size_t) {
      Tolvik::Utils::PlayerUpgradeData track;
      t.Int("costMultiply", track.costMultiply, Need::Optional, 0);
      t.Float("stepUpgrade", track.stepUpgrade, Need::Optional, 0.0f);
      t.Int("upgradeLevel", track.upgradeLevel, Need::Optional, 0);
      t.Int("upgradeCost", track.upgradeCost, Need::Optional, 0);
      out.playerUpgradeData.push_back(track);
    });
    r.Bool("allLevelComplete", out.allLevelComplete, Need::Optional);
    int32_t money = 0;
    if (r.Int("money", money, Need::Optional)) out.setMoney(money);
  });
}

void ReadScene(ObjectReader& r, const Content& c, SceneTuning& out) {
  r.Float("WasteInk", out.WasteInk, Need::Optional, 0.0f);
  r.Object("stroke", Need::Optional,
           [&](ObjectReader& stroke) { stroke.Float("Width", out.lineWidth, Need::Optional, 0.001f); });
  r.Float("Power", out.Power, Need::Optional, 0.0f);
  for (const char* name : kWindowNames) out.windows[name];
  r.Object("windows", Need::Optional, [&](ObjectReader& windows) {
    for (const char* name : kWindowNames)
      windows.Object(name, Need::Optional, [&](ObjectReader& w) {
        WindowSettings& s = out.windows[name];
        w.Float("fadeTime", s.fadeTime, Need::Optional, 0.0f);
        w.Float("showDelay", s.showDelay, Need::Optional, 0.0f);
        w.Float("hideDelay", s.hideDelay, Need::Optional, 0.0f);
        if (w.String("ease", s.ease, Need::Optional) && !IsEaseName(s.ease)) {
          w.Error("ease", "no easing curve named \"" + s.ease + "\" (Linear, or In/Out/InOut followed by Sine, Quad, "
                          "Cubic, Quart, Quint, Expo, Circ, Back, Elastic or Bounce)");
          s.ease.clear();
        }
        w.Bool("fullInteractable", s.fullInteractable, Need::Optional);
        w.Bool("hasCloseButton", s.hasCloseButton, Need::Optional);
      });
  });
  AssetRef<ColorSchemeData> scheme;
  if (r.Name("colorScheme", scheme, Need::Optional, c.colorSchemes, "colour scheme")) out.colorScheme = scheme.name;
  r.Vec3("StartPointRespawn", out.StartPointRespawn, Need::Optional);
  r.Enum<Direction>("DirectionGenerateTitan", out.DirectionGenerateTitan, Need::Optional, kDirections);
}

}  // namespace Tolvik::Level
