/*
 * Turns the JSON objects for weapons, levels, player data and the scene into records, and checks
 * them against one another as well as against fixed ranges. Names of titan kinds, projectiles,
 * paths and the like are looked up in the Content passed in, so whatever a record refers to must
 * be loaded before it. Spawn rows are held against the buildings of the loaded environments, and
 * titan health against the firepower of the loaded weapon. Problems go to the ObjectReader while
 * reading carries on, so one pass can report several.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "game/content/readers.h"
#include "game/content/spawn_rows.h"

namespace Tolvik::Level {

namespace {

constexpr int64_t kMaxTitansPerWave = 1000;
constexpr float kMaxSpawnDistance = 1000.0f;
// Longer than this under steady fire, and a level's titans reach the gun faster than it fells them:
// the built-in player wins with about 9 s and loses from about 14 s on the first levels.
constexpr double kMaxSecondsToFell = 8.0;
// A gun with no time between shots fires once a frame; this is the slowest such frame.
constexpr double kSlowestFrame = 1.0 / 30.0;

// The words on the left are what the JSON must spell. Weapons and levels share this table, so a
// new weapon type needs a row here before either can name it.
constexpr std::array<EnumName<TypeWeapon>, 4> kTypeWeapons{{{"Gun", TypeWeapon::Gun},
                                                            {"Automatic", TypeWeapon::Automatic},
                                                            {"MachineGun", TypeWeapon::MachineGun},
                                                            {"GrenadeLauncher", TypeWeapon::GrenadeLauncher}}};
constexpr std::array<EnumName<Direction>, 4> kDirections{
    {{"Top", Direction::Top}, {"Left", Direction::Left}, {"Right", Direction::Right}, {"Down", Direction::Down}}};

// The easing curves of the tween library, by name.
bool IsEaseName(const std::string& name) {
  // Ten families with three prefixes make 30 names, plus Linear, which takes no prefix. The match
  // is exact and minds case: "InOutQuad" is known, while "inQuad" and plain "Quad" are not.
  static const char* families[] = {"Sine", "Quad", "Cubic", "Quart", "Quint", "Expo", "Circ", "Back", "Elastic", "Bounce"};
  if (name == "Linear") return true;
  for (const char* f : families)
    for (const char* kind : {"In", "Out", "InOut"})
      if (name == std::string(kind) + f) return true;
  return false;
}

// Serves both the entries of a level's titan list and its mini-boss, so a changed limit applies to
// both.
void ReadTitanOnTheLevel(ObjectReader& r, const Content& c, DataTitanOnTheLevel& out) {
  r.Name("PrefabTitanController", out.PrefabTitanController, Need::Required, c.titans, "titan kind");
  // The range starts at 0, so a health of exactly 0 needs this second test. It runs only when a
  // number was read, which keeps a missing Health from being reported twice.
  if (r.Float("Health", out.Health, Need::Required, 0.0f, 1e6f) && out.Health <= 0.0f)
    r.Error("Health", "must be greater than 0 (got " + std::to_string(out.Health) + ")");
  r.Float("Speed", out.Speed, Need::Required, 0.1f, 50.0f);
}

// Titans spawn where they can walk to the gun: within kMaxSpawnDistance of the origin.
void WithinReach(ObjectReader& r, const char* key, const eng::Vec3& point) {
  // The limit holds for each axis by itself, not for the straight distance: (1000, 0, 1000) passes
  // although it lies about 1414 m out.
  if (std::fabs(point.x) > kMaxSpawnDistance || std::fabs(point.y) > kMaxSpawnDistance ||
      std::fabs(point.z) > kMaxSpawnDistance)
    r.Error(key, "must lie within " + std::to_string(static_cast<int>(kMaxSpawnDistance)) +
                     " m of the origin on each axis (got [" + std::to_string(point.x) + ", " + std::to_string(point.y) +
                     ", " + std::to_string(point.z) + "])");
}

// A spawn row with a point in or against a building sends titans out through its walls. Any row may
// be used in any environment (a level that stays put keeps the row the last travelling level left),
// so each is held against every environment's buildings, at the widest titan's walking radius.
void CheckRowClear(ObjectReader& r, const char* key, const Content& c, const eng::Vec3& start, Direction direction,
                   float spacing) {
  // Steps through the six points of the row. From (10, 0, 60) with direction Top and spacing 4
  // they stand at x 10, 6, 2, -2, -6 and -10, all at z 60. With no environments loaded nothing is
  // compared and no warning is given.
  const float clearance = WidestWalkingRadius(c);
  for (int i = 0; i < kSpawnRowLength; ++i) {
    const eng::Vec3 at = SpawnRowPoint(start, direction, spacing, i);
    for (const auto& [name, environment] : c.environments) {
      // The result points into this environment's own buildings vector, which is why subtracting
      // data() from it below gives the building's index.
      const EnvironmentData::Block* block = BuildingAt(environment, at, clearance);
      if (!block) continue;
      r.Warning(key, "the spawn row's point " + std::to_string(i) + " at x " + NumberText(at.x) + ", z " +
                         NumberText(at.z) + " stands within " + NumberText(std::round(clearance * 10.0f) / 10.0f) +
                         " m of buildings[" + std::to_string(block - environment.buildings.data()) +
                         "] of environment " + Shown(name) +
                         ": titans sent from there walk through it (a level that stays put goes on with the "
                         "last travelling level's row, in its own environment)");
      // One warning per row is enough: a row that runs through a long building would otherwise
      // repeat it for point after point.
      return;
    }
  }
}

// Seconds between shots of steady fire, bursts and their pauses averaged in.
double SecondsPerShot(const WeaponData& w) {
  // RateOfFire is a time in seconds, not shots per second, so a smaller value fires faster. Values
  // below a thirtieth of a second count as a thirtieth.
  const double rate = std::max<double>(w.RateOfFire, kSlowestFrame);
  // The pause after a burst is shared out among its shots: RateOfFire 0.1, Delay 1 and CountBullet
  // 5 give 0.1 + 1 / 5 = 0.3 s a shot. The lower bound of 1 keeps a zero count from dividing.
  return w.Delay == 0.0f ? rate : rate + w.Delay / std::max(1.0f, w.CountBullet);
}

// Every titan of the level must fall to a few seconds of fire from the level's own weapon (the
// mini-boss takes the health of the kind it is drawn with). Upgrades only shorten it.
void CheckTitansCanFall(ObjectReader& r, const Content& c, const LevelData& level) {
  // Without the weapon's record there is no damage or rate to measure against, so the check is
  // skipped for an unknown weapon.
  const auto found = c.weapons.find(level.settingsWeapon.name);
  if (found == c.weapons.end()) return;
  const WeaponData& w = found->second.weaponData;
  if (!(w.Damage > 0.0f)) return;  // the weapon's own file says what is wrong
  for (size_t i = 0; i < level.ListTitanOnTheLevel.size(); ++i) {
    const float health = level.ListTitanOnTheLevel[i].Health;
    // A last shot that is only partly needed still has to be fired, so shots round up: Health 100
    // against Damage 30 takes 4 shots, or 1.2 s at 0.3 s a shot.
    const double shots = std::ceil(static_cast<double>(health) / w.Damage);
    const double seconds = shots * SecondsPerShot(w);
    if (seconds <= kMaxSecondsToFell) continue;
    // The largest health that would pass, for the message: at 0.3 s a shot, 26 whole shots fit
    // into 8 s, so Damage 30 allows 780. It is 0 when a single shot already takes longer than the
    // limit, and the message then blames the weapon instead.
    const double most = std::floor(kMaxSecondsToFell / SecondsPerShot(w)) * w.Damage;
    r.Error("ListTitanOnTheLevel[" + std::to_string(i) + "].Health",
            "takes " + NumberText(std::round(seconds * 10.0) / 10.0) + " s of steady fire from weapon " +
                Shown(level.settingsWeapon.name) + " (" + NumberText(shots) + " shots of Damage " + NumberText(w.Damage) +
                "); at most " + NumberText(kMaxSecondsToFell) + " s leaves the level winnable, " +
                (most > 0.0 ? "so Health up to " + NumberText(most) + " with this weapon"
                            : "and this weapon fires too seldom for any titan"));
  }
}

}  // namespace

// The members sit one level down, in "weaponData". Damage, RateOfFire, Delay and CountBullet are
// also what CheckTitansCanFall reckons with later, so a change to any of them can make a level
// fail its check.
void ReadWeapon(ObjectReader& outer, const Content& c, const AssetFiles& files, WeaponData& out) {
  outer.Object("weaponData", Need::Required, [&](ObjectReader& r) {
    r.Float("RateOfFire", out.RateOfFire, Need::Required, 0.0f, 100.0f);
    if (r.Float("Damage", out.Damage, Need::Required, 0.0f, 1e6f) && out.Damage <= 0.0f)
      r.Error("Damage", "must be greater than 0: a shot that deals none never fells a titan");
    r.Float("RadiusDamage", out.RadiusDamage, Need::Required, 0.0f, 100.0f);
    r.Float("Delay", out.Delay, Need::Required, 0.0f, 60.0f);
    r.Float("CountBullet", out.CountBullet, Need::Required, 1.0f, 1000.0f);  // a burst of none never fires
    r.Name("PrefabProjectile", out.PrefabProjectile, Need::Required, c.projectiles, "projectile");
    r.Name("EffectContact", out.EffectContact, Need::Required, c.effects, "effect");
    r.Enum<TypeWeapon>("TypeWeapon", out.TypeWeapon, Need::Required, kTypeWeapons);
    ReadSound(r, "ShotSound", files, out.ShotSound);
  });
}

void ReadLevel(ObjectReader& r, const Content& c, LevelData& out) {
  r.Int("NumberLevel", out.NumberLevel, Need::Optional);
  // Must be read before the travel values, because it decides whether they are required.
  r.Bool("EnableMovingInLevel", out.EnableMovingInLevel, Need::Optional);
  // The travel values matter only on a travelling level; elsewhere they may be left out.
  const Need travel = out.EnableMovingInLevel ? Need::Required : Need::Optional;
  r.Int("CountTitanAtMovingTitan", out.CountTitanAtMovingTitan, travel, 1, kMaxTitansPerWave);
  r.Float("TimeAfterTransition", out.TimeAfterTransition, travel, 0.0f, 60.0f);
  r.Bool("IsLookAtCamera", out.IsLookAtCamera, Need::Optional);
  r.Float("SpeedMoveInLevel", out.SpeedMoveInLevel, travel, 0.5f, 100.0f);
  r.Name("prefabPathMove", out.prefabPathMove, travel, c.paths, "path");
  // A travelling level needs one to six battle places; a level that stays put may list none and
  // has no upper limit.
  r.Objects(
      "ListRespawnPoints", travel,
      [&](ObjectReader& p, size_t index) {
        DirectionRespawnPoint point;
        // Remembers whether the point was read, so that the distance and building checks never run
        // on a made-up position.
        const bool placed = p.Vec3("RespawnPoint", point.RespawnPoint, Need::Required);
        if (placed) WithinReach(p, "RespawnPoint", point.RespawnPoint);
        // The direction is read before `placed` is tested, so a bad direction is still reported
        // when the point is missing. The first place is checked at spacing 4 and later ones at 2,
        // so from one start their rows reach back 20 m and 10 m.
        if (p.Enum<Direction>("Direction", point.Direction, Need::Required, kDirections) && placed)
          CheckRowClear(p, "RespawnPoint", c, point.RespawnPoint, point.Direction,
                        index == 0 ? kFirstRowSpacing : kLaterRowSpacing);
        // Added even when something in it was wrong, so later places keep their index.
        out.ListRespawnPoints.push_back(point);
      },
      out.EnableMovingInLevel ? 1 : 0, out.EnableMovingInLevel ? std::optional<size_t>(6) : std::nullopt);
  r.Int("CountWaveTitan", out.CountWaveTitan, Need::Required, 0, kMaxTitansPerWave);
  r.Float("TimeGenerationTitan", out.TimeGenerationTitan, Need::Required, 0.0f, 1000.0f);
  r.Objects(
      "ListTitanOnTheLevel", Need::Required,
      [&](ObjectReader& t, size_t) {
        DataTitanOnTheLevel titan;
        ReadTitanOnTheLevel(t, c, titan);
        out.ListTitanOnTheLevel.push_back(titan);
      },
      1, 100);
  r.Int("CountMiniBoss", out.CountMiniBoss, Need::Required, 1, 100);
  r.Object("MiniBossTitanSettings", Need::Required,
           [&](ObjectReader& t) { ReadTitanOnTheLevel(t, c, out.MiniBossTitanSettings); });
  r.Name("PatternImgWithWeapon", out.PatternImgWithWeapon, Need::Required, c.patterns, "pattern");
  r.Enum<TypeWeapon>("TypeWeapon", out.TypeWeapon, Need::Required, kTypeWeapons);
  r.Name("settingsWeapon", out.settingsWeapon, Need::Required, c.weapons, "weapon");
  r.Float("CountInk", out.CountInk, Need::Required, 10.0f, 5000.0f);
  r.Name("Enviroment", out.Enviroment, Need::Required, c.environments, "environment");
  // Has to stay behind the reading of ListTitanOnTheLevel and settingsWeapon, since it compares
  // the two.
  CheckTitansCanFall(r, c, out);
}

void ReadPlayerData(ObjectReader& outer, Tolvik::Utils::PlayerData& out) {
  outer.Object("playerData", Need::Required, [&](ObjectReader& r) {
    r.Int("LevelForOpenNewWeapon", out.LevelForOpenNewWeapon, Need::Optional, 0);
    r.Int("LevelStartProgressForOpenNewWeapon", out.LevelStartProgressForOpenNewWeapon, Need::Optional, 0);
    r.Int("equippedHatID", out.equippedHatID, Need::Optional);
    r.Int("equippedWeaponID", out.equippedWeaponID, Need::Optional);
    // Upgrade tracks are appended in file order, so a track's position in the file is its position
    // in the list.
    r.Objects("playerUpgradeData", Need::Optional, [&](ObjectReader& t, size_t) {
      Tolvik::Utils::PlayerUpgradeData track;
      t.Int("costMultiply", track.costMultiply, Need::Optional, 0, 1000000);
      t.Float("stepUpgrade", track.stepUpgrade, Need::Optional, 0.0f, 1000.0f);
      t.Int("upgradeLevel", track.upgradeLevel, Need::Optional, 0, 10000);
      t.Int("upgradeCost", track.upgradeCost, Need::Optional, 0, 100000000);
      out.playerUpgradeData.push_back(track);
    }, 0, 100);
    r.Bool("allLevelComplete", out.allLevelComplete, Need::Optional);
    int32_t money = 0;
    // Money goes through setMoney rather than into a field, and only when the file gives it, so a
    // missing member does not set the amount to 0.
    if (r.Int("money", money, Need::Optional, 0)) out.setMoney(money);
  });
}

void ReadScene(ObjectReader& r, const Content& c, const AssetFiles& files, SceneTuning& out) {
  r.Float("WasteInk", out.WasteInk, Need::Optional, 6.0f, 600.0f);
  r.Object("stroke", Need::Optional,
           [&](ObjectReader& stroke) { stroke.Float("Width", out.lineWidth, Need::Optional, 0.001f); });
  r.Float("Power", out.Power, Need::Optional, 10.0f, 100000.0f);
  // Indexing the map creates the entry, so all five windows have settings, at their defaults, even
  // when the file leaves out "windows" or some of them.
  for (const char* name : kWindowNames) out.windows[name];
  r.Object("windows", Need::Optional, [&](ObjectReader& windows) {
    for (const char* name : kWindowNames)
      windows.Object(name, Need::Optional, [&](ObjectReader& w) {
        // A reference into the map, so the reads below fill the stored settings directly.
        WindowSettings& s = out.windows[name];
        w.Float("fadeTime", s.fadeTime, Need::Optional, 0.05f, 5.0f);
        w.Float("showDelay", s.showDelay, Need::Optional, 0.0f, 10.0f);
        w.Float("hideDelay", s.hideDelay, Need::Optional, 0.0f, 10.0f);
        if (w.String("ease", s.ease, Need::Optional) && !IsEaseName(s.ease)) {
          w.Error("ease", "no easing curve named " + Shown(s.ease) + " (Linear, or In/Out/InOut followed by Sine, Quad, "
                          "Cubic, Quart, Quint, Expo, Circ, Back, Elastic or Bounce)");
          // An empty name stands for the tween default, so the unknown one is not passed on.
          s.ease.clear();
        }
        w.Bool("fullInteractable", s.fullInteractable, Need::Optional);
        w.Bool("hasCloseButton", s.hasCloseButton, Need::Optional);
      });
  });
  AssetRef<ColorSchemeData> scheme;
  if (r.Name("colorScheme", scheme, Need::Optional, c.colorSchemes, "colour scheme")) out.colorScheme = scheme.name;
  // Only a point given in the file is tested for distance. The building check after it also covers
  // the built-in starting point, as environments can change around it.
  if (r.Vec3("StartPointRespawn", out.StartPointRespawn, Need::Optional))
    WithinReach(r, "StartPointRespawn", out.StartPointRespawn);
  // The row the game starts with runs along -X whichever way the titans face.
  CheckRowClear(r, "StartPointRespawn", c, out.StartPointRespawn, Direction::Top, kFirstRowSpacing);
  r.Enum<Direction>("DirectionGenerateTitan", out.DirectionGenerateTitan, Need::Optional, kDirections);
  r.Object("sounds", Need::Optional, [&](ObjectReader& sounds) {
    // The table pairs a JSON key with a member of SceneSounds, so a new sound needs a field and a
    // table row there but no change here.
    for (const SceneSoundName& s : kSceneSounds) ReadSound(sounds, s.key, files, out.sounds.*s.member);
  });
}

}  // namespace Tolvik::Level
