// Hostile and damaged content: every file the reader meets -- special files, huge or deep texts,
// numbers past any range, values that would leave a level unplayable -- gives an error naming the
// file and the JSON path, never a crash, a hang or a message that carries the bad value whole.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "game/content/asset_files.h"
#include "tests/game/game_fixture.h"

using nlohmann::json;
using Tolvik::Level::Describe;
using Tolvik::Level::LoadContent;
using Tolvik::Level::MemoryAssets;

namespace {

// The shipped content, in memory, to edit without touching the disk.
std::map<std::string, std::string> ShippedFiles() {
  // The static is filled from disk on the first call only. Its keys are paths relative to the
  // assets folder, such as "levels.json" or "titans/grunt.json", which is how the tests below
  // address the file they damage.
  static const std::map<std::string, std::string> files = [] {
    std::map<std::string, std::string> out;
    const auto root = std::filesystem::path(INK_SOURCE_DIR) / "assets";
    for (const std::string& f : Tolvik::Level::ListFolder(root))
      out.emplace(f, *eng::ReadRegularFile(root / f, Tolvik::Level::kMaxContentFileBytes).bytes);
    return out;
  }();
  // Returned by value, so each test gets its own map and may replace entries without spoiling them
  // for the next test.
  return files;
}

// Keeps errors only. A warning, such as the one for an unknown key, does not count towards the
// line totals asserted below, so a test about warnings has to look at result.problems itself.
std::vector<std::string> ErrorLines(const Tolvik::Level::ContentResult& result) {
  std::vector<std::string> lines;
  for (const auto& p : result.problems)
    if (p.isError()) lines.push_back(Describe(p));
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  // The cut at 300 characters matters when a check fails: a message that wrongly quotes a megabyte
  // value would otherwise flood the test log.
  for (const auto& l : lines) out += "\n  " + l.substr(0, 300);
  return out.empty() ? "\n  (no errors)" : out;
}

}  // namespace

class HostileContent : public GameFixture {};

// Each case swaps one file of the shipped set for a damaged text and expects exactly one error, so
// the damage must not set off follow-up errors elsewhere.
TEST_F(HostileContent, TextsThatBreakParsersAreNamedWithFileAndPath) {
  struct Case {
    const char* what;
    std::string file;
    std::string text;
    std::string expected;  // the start of the one error line
  };
  // 20000 open brackets are far past the limit of 64 levels, and enough to threaten the stack of a
  // parser that recurses without a bound.
  const std::string deep = std::string(20000, '[') + std::string(20000, ']');
  const std::string longName(1 << 20, 'x');
  // The two number cases fail at different stages: 1e400 does not fit a double, so parsing itself
  // fails, while -1e39 parses as a double but is beyond a float's range of about 3.4e38, so the
  // message can still quote it. In the syntax error, column 37 is the stray 3, and the path [1][2]
  // is the place it would take as third element of the second list.
  const std::vector<Case> cases = {
      {"number beyond double range", "battle.json", R"({"gun": {"aimDistance": 1e400}})",
       "assets/battle.json: gun.aimDistance: not valid JSON: number overflow"},
      {"number beyond float range", "effects/blast.json", R"({"speed": -1e39})",
       "assets/effects/blast.json: speed: must be a finite number (got -1e+39)"},
      {"deep nesting", "scene.json", R"({"windows": )" + deep + "}",
       "assets/scene.json: windows" + [] {
         // The path stops at the first value that is too deep. The root object is level 1 and the
         // windows array level 2, so 63 further steps reach level 65, one past the limit.
         std::string p;
         for (int i = 0; i < 63; ++i) p += "[0]";
         return p;
       }() + ": nested deeper than 64 levels"},
      {"long name", "levels.json", [&] {
         // Starts from the shipped levels so that the megabyte name is the only thing wrong with
         // the file.
         json j = json::parse(ShippedFiles().at("levels.json"));
         j["levelDatas"][2]["Enviroment"] = longName;
         return j.dump();
       }(), "assets/levels.json: levelDatas[2].Enviroment: no environment named \"xxxx"},
      {"syntax error inside a list", "battle.json", R"({"gun": {"aimDistance": [[0], [1, 2 3]]}})",
       "assets/battle.json: gun.aimDistance[1][2]: not valid JSON: parse error at line 1, column 37"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, or the damage of earlier cases would still be there and add
    // errors of its own.
    auto files = ShippedFiles();
    files[c.file] = c.text;
    const auto lines = ErrorLines(LoadContent(std::make_shared<const MemoryAssets>("assets", files)));
    // This has to be an ASSERT, since lines[0] is read next and does not exist when the list is
    // empty.
    ASSERT_EQ(lines.size(), 1u) << Joined(lines);
    // rfind with position 0 can only match at the very start, so this is a prefix test that does
    // not search the rest of a long message.
    EXPECT_EQ(lines[0].rfind(c.expected, 0), 0u) << Joined(lines);
    EXPECT_LT(lines[0].size(), c.expected.size() + 320) << "the message quotes too much";
  }
}

TEST_F(HostileContent, OnlyRegularFilesWithinTheCapAreRead) {
  const auto assets = CopyAssets();
  const auto titans = assets / "titans";
  // Opening a FIFO that nobody writes to normally blocks, so a reader that opened it like a plain
  // file could hang here instead of failing.
  ASSERT_EQ(mkfifo((titans / "fifo.json").c_str(), 0600), 0);
  // The link's target is its own name, so resolving it never ends and the system reports too many
  // levels of links.
  std::filesystem::create_symlink("loop.json", titans / "loop.json");
  // The shipped file has to go first, because create_symlink fails when the name is taken. Reading
  // /dev/zero never reaches an end, so reading until end of file would not return.
  std::filesystem::remove(assets / "player.json");
  std::filesystem::create_symlink("/dev/zero", assets / "player.json");
  std::filesystem::create_directory(titans / "folder.json");
  {
    std::ofstream big(assets / "patterns" / "pistol.json");
    big << "{}";
  }
  // One byte past the cap: 16 * 1024 * 1024 + 1 = 16777217, the size the message must show.
  // Growing the file this way avoids writing 16 MB from the test.
  std::filesystem::resize_file(assets / "patterns" / "pistol.json", Tolvik::Level::kMaxContentFileBytes + 1);
  const auto lines = ErrorLines(LoadContent(assets));
  const std::string root = assets.generic_string();
  // Looks for each whole line anywhere in the list and does not check the total, so the order of
  // errors is free and others may stand beside these.
  for (const std::string& expected : {
           root + "/titans/fifo.json: is not a regular file (a FIFO)",
           root + "/titans/loop.json: cannot be read (Too many levels of symbolic links)",
           root + "/player.json: is not a regular file (a character device)",
           root + "/patterns/pistol.json: is larger than 16 MB (16777217 bytes)",
       })
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected << Joined(lines);
  // A folder named like a file is not content: no error for it, and nothing else breaks.
  for (const auto& l : lines) EXPECT_EQ(l.find("folder.json"), std::string::npos) << l;
}

TEST_F(HostileContent, ALinkLoopOfFoldersIsNotWalked) {
  const auto assets = CopyAssets();
  // The target is relative to the folder holding the link, so "up" leads back to the assets folder
  // and a walk that followed it would go titans/up/titans/up without end.
  std::filesystem::create_directory_symlink("..", assets / "titans" / "up");
  std::filesystem::create_directory_symlink(assets / "effects", assets / "effects" / "self");
  // The second argument asks for the designer's check, which compares the files on disk with the
  // index and so has to go through the folders.
  const auto result = LoadContent(assets, true);
  EXPECT_TRUE(result.ok()) << Joined(ErrorLines(result));
}

// Values a checker of types alone lets through, each of which leaves the game unable to start or
// a level unable to end.
TEST_F(HostileContent, ValuesThatWouldBreakTheGameAreRefused) {
  struct Case {
    const char* file;
    std::function<void(json&)> edit;
    std::string expected;
  };
  // The Health limits can be traced from the messages. For the pistol, 1000 / 20 = 50 shots in
  // 17.5 s is 0.35 s a shot; 8 s holds 22 whole shots, and 22 * 20 = 440. For the machine gun, 13
  // s / 100 shots is 0.13 s; 61 shots fit, giving 610. In the last outline the triangle fills 6 of
  // its 12 square units, so the area rule passes and only the repeated point is refused.
  const std::vector<Case> cases = {
      {"levels.json", [](json& j) { j["uniqueLevelsCount"] = 2147483647; },
       "levels.json: uniqueLevelsCount: must be at most 1000 (got 2147483647)"},
      {"levels.json", [](json& j) { j["levelDatas"][0]["CountInk"] = 0; },
       "levels.json: levelDatas[0].CountInk: must be at least 10 (got 0)"},
      {"levels.json", [](json& j) { j["levelDatas"][0]["CountInk"] = 1e30; },
       "levels.json: levelDatas[0].CountInk: must be at most 5000 (got 1e+30)"},
      {"scene.json", [](json& j) { j["WasteInk"] = 0; }, "scene.json: WasteInk: must be at least 6 (got 0)"},
      {"scene.json", [](json& j) { j["windows"]["winScreen"]["fadeTime"] = 0.01; },
       "scene.json: windows.winScreen.fadeTime: must be at least 0.05 (got 0.01)"},
      {"levels.json", [](json& j) { j["levelDatas"][3]["SpeedMoveInLevel"] = 0; },
       "levels.json: levelDatas[3].SpeedMoveInLevel: must be at least 0.5 (got 0)"},
      {"paths/alley.json", [](json& j) { j["points"] = {{1, 0, 1}, {1, 0, 1}}; },
       "paths/alley.json: points[1]: repeats the point before it"},
      {"paths/alley.json", [](json& j) { j["points"] = {{0, 0, 0}, {0.5, 0, 0}}; },
       "paths/alley.json: points: must make a path at least 1 m long (got 0.500000 m)"},
      {"levels.json", [](json& j) { j["levelDatas"][3]["ListRespawnPoints"][1]["RespawnPoint"] = {3.4e38, 0, 0}; },
       "levels.json: levelDatas[3].ListRespawnPoints[1].RespawnPoint: must hold numbers from -10000 to 10000 (got "
       "[3.4e+38,0,0])"},
      {"levels.json", [](json& j) { j["levelDatas"][3]["ListRespawnPoints"][1]["RespawnPoint"] = {5000, 0, 0}; },
       "levels.json: levelDatas[3].ListRespawnPoints[1].RespawnPoint: must lie within 1000 m of the origin on each "
       "axis (got [5000.000000, 0.000000, 0.000000])"},
      {"levels.json", [](json& j) { j["levelDatas"][1]["ListTitanOnTheLevel"][0]["Speed"] = 3.4e38; },
       "levels.json: levelDatas[1].ListTitanOnTheLevel[0].Speed: must be at most 50 (got 3.4e+38)"},
      {"levels.json", [](json& j) { j["levelDatas"][1]["TimeGenerationTitan"] = 3.4e38; },
       "levels.json: levelDatas[1].TimeGenerationTitan: must be at most 1000 (got 3.4e+38)"},
      {"levels.json", [](json& j) { j["levelDatas"][1]["CountWaveTitan"] = 2147483647; },
       "levels.json: levelDatas[1].CountWaveTitan: must be at most 1000 (got 2147483647)"},
      {"scene.json", [](json& j) { j["Power"] = 0; }, "scene.json: Power: must be at least 10 (got 0)"},
      {"player.json", [](json& j) { j["playerData"]["money"] = -5; },
       "player.json: playerData.money: must be at least 0 (got -5)"},
      // Content of the right types and within plain ranges that still leaves no level winnable.
      {"weapons/pistol.json", [](json& j) { j["weaponData"]["Damage"] = 0; },
       "weapons/pistol.json: weaponData.Damage: must be greater than 0: a shot that deals none never fells a titan"},
      {"weapons/pistol.json", [](json& j) { j["weaponData"]["CountBullet"] = 0; },
       "weapons/pistol.json: weaponData.CountBullet: must be at least 1 (got 0)"},
      {"levels.json", [](json& j) { j["levelDatas"][1]["ListTitanOnTheLevel"][0]["Health"] = 1000; },
       "levels.json: levelDatas[1].ListTitanOnTheLevel[0].Health: takes 17.5 s of steady fire from weapon "
       "\"pistol\" (50 shots of Damage 20); at most 8 s leaves the level winnable, so Health up to 440 with this "
       "weapon"},
      {"levels.json", [](json& j) { j["levelDatas"][4]["ListTitanOnTheLevel"][0]["Health"] = 1000; },
       "levels.json: levelDatas[4].ListTitanOnTheLevel[0].Health: takes 13 s of steady fire from weapon "
       "\"machineGun\" (100 shots of Damage 10); at most 8 s leaves the level winnable, so Health up to 610 with "
       "this weapon"},
      {"projectiles/bullet.json", [](json& j) { j["radius"] = 5; },
       "projectiles/bullet.json: radius: must be at most 1 (got 5)"},
      {"patterns/pistol.json", [](json& j) { j["outline"] = {{1, 1}, {1, 1}, {1, 1}}; },
       "patterns/pistol.json: outline: must enclose an area (all its points are the same)"},
      {"patterns/pistol.json", [](json& j) { j["outline"] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}}; },
       "patterns/pistol.json: outline: must enclose an area of at least a tenth of its box (got 0)"},
      {"patterns/pistol.json", [](json& j) { j["outline"] = {{0, 0}, {4, 0}, {4, 0}, {0, 3}}; },
       "patterns/pistol.json: outline[2]: repeats the point before it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    auto files = ShippedFiles();
    // Parsed anew from the shipped text, so the edit below is the single bad value in the whole
    // set.
    json j = json::parse(files.at(c.file));
    c.edit(j);
    files[c.file] = j.dump();
    const auto lines = ErrorLines(LoadContent(std::make_shared<const MemoryAssets>("assets", files)));
    // Compares the whole list, so a second error, a missing one or any change of wording fails the
    // case. The "assets/" in front is the name given to MemoryAssets.
    EXPECT_EQ(lines, std::vector<std::string>{"assets/" + c.expected}) << Joined(lines);
  }
}

TEST_F(HostileContent, TheGameSeesOnlyWhatTheIndexHolds) {
  const auto assets = CopyAssets();
  // The index must be written before giant.json is copied in. The other way round, the listing
  // would include the new file and there would be nothing left to detect.
  WriteFile(assets / Tolvik::Level::kContentIndexName, Tolvik::Level::IndexText(Tolvik::Level::ListFolder(assets)));
  std::filesystem::copy_file(assets / "titans" / "grunt.json", assets / "titans" / "giant.json");
  const auto played = LoadContent(assets);
  EXPECT_TRUE(played.ok()) << Joined(ErrorLines(played));
  EXPECT_FALSE(played.content.titans.contains("giant"));
  EXPECT_TRUE(played.content.titans.contains("grunt"));
  // The designer's check names the file the index lacks and how to add it.
  const auto lines = ErrorLines(LoadContent(assets, true));
  ASSERT_EQ(lines.size(), 1u) << Joined(lines);
  EXPECT_EQ(lines[0].rfind(assets.generic_string() + "/titans/giant.json: is not in the content index", 0), 0u)
      << lines[0];
  EXPECT_NE(lines[0].find("build the game again"), std::string::npos) << lines[0];
  // An index that cannot be read is named first, before what its absence breaks.
  std::filesystem::remove(assets / Tolvik::Level::kContentIndexName);
  // The name was freed just above because mkfifo fails on an existing path. With a FIFO in its
  // place the index is present but not readable as a file.
  ASSERT_EQ(mkfifo((assets / Tolvik::Level::kContentIndexName).c_str(), 0600), 0);
  const auto broken = ErrorLines(LoadContent(assets));
  ASSERT_FALSE(broken.empty());
  // Only the first line is compared, as errors caused by the lost index may follow it.
  EXPECT_EQ(broken[0], (assets / Tolvik::Level::kContentIndexName).generic_string() +
                           ": the content index is not a regular file (a FIFO); build the game again to write it");
}

TEST_F(HostileContent, AnIndexCannotReachOutsideTheContent) {
  // Dropped are the entry with "..", the absolute path, the ones with a "." or an empty part, and
  // the blank line. The "\r" of a Windows line ending is cut off, so "d/e.json" is kept.
  EXPECT_EQ(Tolvik::Level::ParseIndex("a.json\n../secret\n/etc/passwd\nb/./c\nb//c\n\nd/e.json\r\n"),
            (std::vector<std::string>{"a.json", "d/e.json"}));
}

TEST_F(HostileContent, AnUnknownNameListsOnlySomeOfTheKnownOnes) {
  auto files = ShippedFiles();
  // 500 names of eight letters, with ", " between them, would make about 5000 characters if the
  // message listed them all; the limit of 400 below rules that out.
  for (int i = 0; i < 500; ++i) files["titans/kind" + std::to_string(1000 + i) + ".json"] = "{}";
  json levels = json::parse(files.at("levels.json"));
  levels["levelDatas"][0]["ListTitanOnTheLevel"][0]["PrefabTitanController"] = "nobody";
  files["levels.json"] = levels.dump();
  const auto lines = ErrorLines(LoadContent(std::make_shared<const MemoryAssets>("assets", files)));
  ASSERT_EQ(lines.size(), 1u) << Joined(lines);
  EXPECT_NE(lines[0].find("no titan kind named \"nobody\" (known: brute, "), std::string::npos) << lines[0];
  EXPECT_LT(lines[0].size(), 400u) << lines[0];
}

TEST_F(HostileContent, AHugeUnknownKeyIsShownShort) {
  auto files = ShippedFiles();
  files["effects/blast.json"] = "{\"" + std::string(1 << 20, 'k') + "\": 1}";
  const auto result = LoadContent(std::make_shared<const MemoryAssets>("assets", files));
  // Counts all problems, not only errors: the unknown key must give one warning, and a file
  // holding nothing else must still load without an error.
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_FALSE(result.problems[0].isError());
  EXPECT_LT(Describe(result.problems[0]).size(), 300u);
  EXPECT_NE(Describe(result.problems[0]).find("unknown key, ignored"), std::string::npos);
}
