// A fixed, seeded set of mutations of the shipped content through the reader: bytes flipped, cut
// and repeated, hostile tokens spliced in, and values swapped for others of any type. Whatever
// comes in, the reader names each problem briefly, reports a text that is not JSON in its own
// file, and what it accepts stays within the ranges the game relies on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "game/content/asset_files.h"
#include "game/content/content.h"

using nlohmann::json;

namespace {

std::map<std::string, std::string> ShippedFiles() {
  std::map<std::string, std::string> out;
  const auto root = std::filesystem::path(INK_SOURCE_DIR) / "assets";
  for (const std::string& f : Tolvik::Level::ListFolder(root))
    out.emplace(f, *eng::ReadRegularFile(root / f, Tolvik::Level::kMaxContentFileBytes).bytes);
  return out;
}

const char* const kTokens[] = {"1e400", "-1e400", "3.4e38", "2147483648", "-2147483649", "18446744073709551616",
                               "-1", "0", "null", "true", "\"\"", "[]", "{}", "[[[[[[[[", "\"\\ud800\"", "\xff\xfe",
                               "\"#GGGGGG\"", "0.0000001", "NaN", "1e-400"};

// One value of any type, picked by the generator.
json HostileValue(std::mt19937& rng) {
  switch (rng() % 8) {
    case 0: return nullptr;
    case 1: return -1;
    case 2: return 2147483647;
    case 3: return 3.4e38;
    case 4: return 0;
    case 5: return std::string(300, 'z');
    case 6: return json::array({1e30, -1e30, 0});
    default: return json::object({{"x", json::array()}});
  }
}

// Replaces one value at random anywhere in the tree.
void SwapOneValue(json& node, std::mt19937& rng) {
  json* at = &node;
  while ((at->is_object() || at->is_array()) && !at->empty() && rng() % 4 != 0) {
    auto it = at->begin();
    std::advance(it, rng() % at->size());
    at = &*it;
  }
  *at = HostileValue(rng);
}

std::string Mutated(const std::string& text, std::mt19937& rng) {
  std::string out = text;
  const size_t at = out.empty() ? 0 : rng() % out.size();
  switch (rng() % 5) {
    case 0:
      if (!out.empty()) out[at] = static_cast<char>(out[at] ^ (1 << (rng() % 8)));
      break;
    case 1: out.erase(at, rng() % 40); break;
    case 2: out.insert(at, out.substr(at, rng() % 40)); break;
    case 3: out.insert(at, kTokens[rng() % std::size(kTokens)]); break;
    default: {
      json j = json::parse(text);
      SwapOneValue(j, rng);
      out = j.dump();
    }
  }
  return out;
}

// What the game relies on from content the reader accepted.
void ExpectPlayable(const Tolvik::Level::Content& c) {
  EXPECT_GE(c.uniqueLevelsCount, 1);
  EXPECT_LE(c.uniqueLevelsCount, Tolvik::Level::kMaxUniqueLevels);
  EXPECT_GE(c.settingsLevel.levelDatas.size(), static_cast<size_t>(std::min(c.uniqueLevelsCount, 11)));
  EXPECT_GE(c.scene.WasteInk, 6.0f);
  for (const auto& level : c.settingsLevel.levelDatas) {
    EXPECT_GE(level.CountInk, 10.0f);
    EXPECT_LE(level.CountInk, 5000.0f);
    EXPECT_LE(level.CountWaveTitan, 1000);
    EXPECT_GE(level.CountMiniBoss, 1);
    EXPECT_LE(level.TimeGenerationTitan, 1000.0f);
    EXPECT_FALSE(level.ListTitanOnTheLevel.empty());
    for (const auto& t : level.ListTitanOnTheLevel) {
      EXPECT_GT(t.Health, 0.0f);
      EXPECT_LE(t.Speed, 50.0f);
      EXPECT_TRUE(c.titans.contains(t.PrefabTitanController.name));
    }
    if (level.EnableMovingInLevel) {
      EXPECT_FALSE(level.ListRespawnPoints.empty());
      EXPECT_GE(level.SpeedMoveInLevel, 0.5f);
      EXPECT_TRUE(c.paths.contains(level.prefabPathMove.name));
    }
    EXPECT_TRUE(c.weapons.contains(level.settingsWeapon.name));
    EXPECT_TRUE(c.environments.contains(level.Enviroment.name));
  }
  for (const auto& [name, path] : c.paths) EXPECT_GE(path.points.size(), 2u) << name;
  for (const auto& [name, weapon] : c.weapons) {
    EXPECT_GT(weapon.weaponData.Damage, 0.0f) << name;
    EXPECT_GE(weapon.weaponData.CountBullet, 1.0f) << name;
  }
  for (const auto& [name, projectile] : c.projectiles) EXPECT_LE(projectile.radius, 1.0f) << name;
  for (const auto& [name, pattern] : c.patterns) EXPECT_GE(pattern.outline.size(), 3u) << name;
}

}  // namespace

TEST(ContentMutation, EveryMutationIsReportedOrPlayable) {
  const auto shipped = ShippedFiles();
  std::vector<std::string> names;
  // The JSON files are mutated; the sounds are checked as sounds elsewhere.
  for (const auto& [name, text] : shipped)
    if (name.ends_with(".json")) names.push_back(name);
  std::mt19937 rng(20261224);
  int rejected = 0;
  constexpr int kMutations = 300;
  for (int i = 0; i < kMutations; ++i) {
    auto files = shipped;
    const std::string& file = names[rng() % names.size()];
    files[file] = Mutated(files[file], rng);
    SCOPED_TRACE("mutation " + std::to_string(i) + " of " + file);
    const auto result = Tolvik::Level::LoadContent(std::make_shared<const Tolvik::Level::MemoryAssets>("assets", files));
    bool namesTheFile = false;
    for (const auto& p : result.problems) {
      EXPECT_LT(Describe(p).size(), 700u) << Describe(p).substr(0, 300);
      EXPECT_FALSE(p.message.empty());
      namesTheFile = namesTheFile || (p.isError() && p.file == "assets/" + file);
    }
    if (!json::accept(files[file])) {
      EXPECT_TRUE(namesTheFile) << "a text that is not JSON went unreported: " << files[file].substr(0, 300);
    }
    if (result.ok())
      ExpectPlayable(result.content);
    else
      ++rejected;
  }
  // The set is useful only if it breaks the content often, yet not always.
  EXPECT_GT(rejected, kMutations / 3);
  EXPECT_LT(rejected, kMutations);
}
