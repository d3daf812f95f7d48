#include <algorithm>
#include <ostream>

#include "game/content/readers.h"

namespace Tolvik::Level {

namespace fs = std::filesystem;

namespace {

std::string FileName(const fs::path& p) { return p.generic_string(); }

// Reads every <name>.json of a folder into a catalog keyed by name, in name order.
template <class T, class Read>
void ReadCatalog(Problems& problems, const fs::path& folder, std::map<std::string, T>& out, Read read) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const auto json = ParseFile(problems, FileName(file));
    if (!json) continue;
    T record;
    record.name = file.stem().string();
    {
      ObjectReader r(problems, FileName(file), "", *json);
      if (r.valid()) read(r, record);
    }
    out.emplace(record.name, std::move(record));
  }
}

void ReadLevels(Problems& problems, const fs::path& file, Content& c) {
  const auto json = ParseFile(problems, FileName(file));
  if (!json) return;
  ObjectReader r(problems, FileName(file), "", *json);
  const bool uniqueOk = r.Int("uniqueLevelsCount", c.uniqueLevelsCount, Need::Required, 1);
  const size_t count = r.Objects("levelDatas", Need::Required, [&](ObjectReader& level, size_t) {
    LevelData data;
    ReadLevel(level, c, data);
    c.settingsLevel.levelDatas.push_back(std::move(data));
  });
  // Levels are played in order up to the unique count, and a drawn index of 11 or more is
  // replaced by one of 1 to 8, so this many records must exist.
  const size_t needed = static_cast<size_t>(std::min(c.uniqueLevelsCount, 11));
  if (uniqueOk && r.Has("levelDatas") && count < needed)
    r.Error("levelDatas", "must hold at least " + std::to_string(needed) + " levels for uniqueLevelsCount " +
                              std::to_string(c.uniqueLevelsCount) + " (got " + std::to_string(count) + ")");
}

template <class Read>
void ReadSingle(Problems& problems, const fs::path& file, Read read) {
  const auto json = ParseFile(problems, FileName(file));
  if (!json) return;
  ObjectReader r(problems, FileName(file), "", *json);
  if (r.valid()) read(r);
}

}  // namespace

bool ContentResult::ok() const {
  return std::none_of(problems.begin(), problems.end(), [](const ContentProblem& p) { return p.isError(); });
}

ContentResult LoadContent(const fs::path& folder) {
  ContentResult result;
  Content& c = result.content;
  Problems& problems = result.problems;
  c.folder = folder;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    problems.push_back({ContentProblem::Severity::Error, FileName(folder), "", "is not a content folder"});
    return result;
  }
  ReadCatalog(problems, folder / "effects", c.effects, [&c](ObjectReader& r, EffectData& e) { ReadEffect(r, c, e); });
  ReadCatalog(problems, folder / "projectiles", c.projectiles,
              [&c](ObjectReader& r, ProjectileKind& p) { ReadProjectileKind(r, c, p); });
  ReadCatalog(problems, folder / "titans", c.titans, [&c](ObjectReader& r, TitanKind& t) { ReadTitanKind(r, c, t); });
  ReadCatalog(problems, folder / "paths", c.paths, ReadPath);
  ReadCatalog(problems, folder / "colorSchemes", c.colorSchemes, ReadColorScheme);
  ReadCatalog(problems, folder / "environments", c.environments,
              [&c](ObjectReader& r, EnvironmentData& e) { ReadEnvironment(r, c, e); });
  ReadCatalog(problems, folder / "patterns", c.patterns, ReadPattern);
  ReadCatalog(problems, folder / "weapons", c.weapons,
              [&c](ObjectReader& r, SettingsWeapon& w) { ReadWeapon(r, c, w.weaponData); });
  if (c.titans.empty())
    problems.push_back({ContentProblem::Severity::Error, FileName(folder / "titans"), "",
                        "there must be at least one titan kind (a <name>.json file)"});
  ReadLevels(problems, folder / "levels.json", c);
  ReadSingle(problems, folder / "scene.json", [&c](ObjectReader& r) { ReadScene(r, c, c.scene); });
  ReadSingle(problems, folder / "battle.json", [&c](ObjectReader& r) { ReadBattleTuning(r, c, c.battle); });
  ReadSingle(problems, folder / "player.json", [&c](ObjectReader& r) { ReadPlayerData(r, c.playerData); });
  return result;
}

int PrintProblems(const Problems& problems, std::ostream& out) {
  int errors = 0;
  for (const ContentProblem& p : problems) {
    out << Describe(p) << '\n';
    if (p.isError()) ++errors;
  }
  return errors;
}

}  // namespace Tolvik::Level
