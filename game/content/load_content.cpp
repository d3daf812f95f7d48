/*
 * Loads a whole content folder into one ContentResult, which holds the records together with the
 * problems met on the way. The catalogs are filled first, each kind after the kinds it names, and
 * then come the levels and the single records, which look their names up in those catalogs. A bad
 * file does not end the load: the readers share one problem list and carry on, so a single run
 * reports as much as it can and ok() judges the outcome afterwards. The overload that takes a
 * folder wraps the other one and adds the checks of the content index.
 */
#include <algorithm>
#include <ostream>

#include "game/content/asset_files.h"
#include "game/content/readers.h"

namespace Tolvik::Level {

namespace fs = std::filesystem;

namespace {

// Reads every <folder>/<name>.json of the content into a catalog keyed by name, in name order.
template <class T, class Read>
void ReadCatalog(Problems& problems, const AssetFiles& files, const char* folder, std::map<std::string, T>& out, Read read) {
  for (const std::string& file : files.FilesIn(folder, ".json")) {
    const auto json = ParseFile(problems, files, file);
    // A file that gives no JSON gets no record, so a later lookup of its name will not find it.
    if (!json) continue;
    T record;
    record.name = fs::path(file).stem().string();
    {
      ObjectReader r(problems, files.Name(file), "", *json);
      if (r.valid()) read(r, record);
    }
    // The record is kept even when some of its members were wrong, so that records naming it still
    // find it. The key is copied from record.name before the value takes over the record's
    // contents, since a pair builds its first half first.
    out.emplace(record.name, std::move(record));
  }
}

void ReadLevels(Problems& problems, const AssetFiles& files, Content& c) {
  const auto json = ParseFile(problems, files, "levels.json");
  if (!json) return;
  ObjectReader r(problems, files.Name("levels.json"), "", *json);
  // Remembered so that the count check below does not run on a number that was itself refused.
  const bool uniqueOk = r.Int("uniqueLevelsCount", c.uniqueLevelsCount, Need::Required, 1, kMaxUniqueLevels);
  const size_t count = r.Objects("levelDatas", Need::Required, [&](ObjectReader& level, size_t) {
    LevelData data;
    ReadLevel(level, c, data);
    c.settingsLevel.levelDatas.push_back(std::move(data));
  });
  // Levels are played in order up to the unique count, and a drawn index of 11 or more is
  // replaced by one of 1 to 8, so this many records must exist.
  const size_t needed = static_cast<size_t>(std::min(c.uniqueLevelsCount, 11));
  // A uniqueLevelsCount of 5 needs 5 records, while 40 needs min(40, 11) = 11, so 10 records are
  // then an error. A missing list is left to the Required check.
  if (uniqueOk && r.Has("levelDatas") && count < needed)
    r.Error("levelDatas", "must hold at least " + std::to_string(needed) + " levels for uniqueLevelsCount " +
                              std::to_string(c.uniqueLevelsCount) + " (got " + std::to_string(count) + ")");
}

template <class Read>
void ReadSingle(Problems& problems, const AssetFiles& files, const char* file, Read read) {
  // When the file cannot be parsed or its reader is not valid, read is not called and the target
  // keeps its defaults.
  const auto json = ParseFile(problems, files, file);
  if (!json) return;
  ObjectReader r(problems, files.Name(file), "", *json);
  if (r.valid()) read(r);
}

}  // namespace

bool ContentResult::ok() const {
  // Problems that are not errors do not fail the load, and an empty list counts as ok.
  return std::none_of(problems.begin(), problems.end(), [](const ContentProblem& p) { return p.isError(); });
}

ContentResult LoadContent(std::shared_ptr<const AssetFiles> shared) {
  ContentResult result;
  Content& c = result.content;
  Problems& problems = result.problems;
  // Still valid after shared is moved from below, because c.files then owns the same object.
  const AssetFiles& files = *shared;
  c.folder = files.root();
  c.files = std::move(shared);
  // The order matters: projectiles name effects, environments name colour schemes, and weapons
  // name both projectiles and effects. A kind moved ahead of one it names would be checked against
  // an empty catalog.
  ReadCatalog(problems, files, "effects", c.effects, [&files](ObjectReader& r, EffectData& e) { ReadEffect(r, files, e); });
  ReadCatalog(problems, files, "projectiles", c.projectiles,
              [&c](ObjectReader& r, ProjectileKind& p) { ReadProjectileKind(r, c, p); });
  ReadCatalog(problems, files, "titans", c.titans, [&files](ObjectReader& r, TitanKind& t) { ReadTitanKind(r, files, t); });
  ReadCatalog(problems, files, "paths", c.paths, ReadPath);
  ReadCatalog(problems, files, "colorSchemes", c.colorSchemes, ReadColorScheme);
  ReadCatalog(problems, files, "environments", c.environments,
              [&c](ObjectReader& r, EnvironmentData& e) { ReadEnvironment(r, c, e); });
  ReadCatalog(problems, files, "patterns", c.patterns, ReadPattern);
  ReadCatalog(problems, files, "weapons", c.weapons,
              [&c, &files](ObjectReader& r, SettingsWeapon& w) { ReadWeapon(r, c, files, w.weaponData); });
  // An empty folder has no file whose reader could complain, so it is caught here.
  if (c.titans.empty())
    problems.push_back({ContentProblem::Severity::Error, files.Name("titans"), "",
                        "there must be at least one titan kind (a <name>.json file)"});
  ReadLevels(problems, files, c);
  ReadSingle(problems, files, "scene.json", [&c, &files](ObjectReader& r) { ReadScene(r, c, files, c.scene); });
  ReadSingle(problems, files, "battle.json", [&c](ObjectReader& r) { ReadBattleTuning(r, c, c.battle); });
  ReadSingle(problems, files, "player.json", [&c](ObjectReader& r) { ReadPlayerData(r, c.playerData); });
  return result;
}

ContentResult LoadContent(const fs::path& folder, bool checkIndex) {
  // With an error code, is_directory returns false instead of throwing when the folder cannot be
  // examined.
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    ContentResult result;
    result.content.folder = folder;
    result.problems.push_back({ContentProblem::Severity::Error, folder.generic_string(), "", "is not a content folder"});
    return result;
  }
  const auto shared = std::make_shared<const FolderAssets>(folder);
  const FolderAssets& files = *shared;
  ContentResult result = LoadContent(shared);
  // Replaces the root set by the inner load with the path as the caller gave it.
  result.content.folder = folder;
  // Goes to the front so that PrintProblems shows it ahead of the problems of single files.
  if (!files.indexError().empty())
    result.problems.insert(result.problems.begin(),
                           {ContentProblem::Severity::Error, files.indexFile().generic_string(), "",
                            "the content index " + files.indexError() + "; build the game again to write it"});
  if (checkIndex)
    for (const std::string& file : files.FilesNotIndexed())
      result.problems.push_back({ContentProblem::Severity::Error, files.Name(file), "",
                                 "is not in the content index " + files.indexFile().generic_string() +
                                     ", so the game cannot see it: build the game again (cmake --build, or ./play) "
                                     "to add it"});
  return result;
}

int PrintProblems(const Problems& problems, std::ostream& out) {
  // Counts errors, not printed lines: one error and two lesser problems print three lines and
  // return 1.
  int errors = 0;
  for (const ContentProblem& p : problems) {
    out << Describe(p) << '\n';
    if (p.isError()) ++errors;
  }
  return errors;
}

}  // namespace Tolvik::Level
