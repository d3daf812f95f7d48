// The content reader: the shipped content is valid, and every kind of broken content is reported
// with its file, its JSON path and what is wrong.
#include <algorithm>

#include "tests/game/game_fixture.h"

using nlohmann::json;
using Tolvik::Level::Describe;
using Tolvik::Level::LoadContent;

// The tests compare whole problem lines as text, so a change to the wording, order of fields or
// path notation in Describe shows up here as well as a change to the checks themselves.
class ContentCheck : public GameFixture {
 protected:
  // Every problem line of a content folder.
  static std::vector<std::string> Lines(const std::filesystem::path& assets) {
    // Errors and warnings land in the same list, so a test that counts lines counts both. An empty
    // result means that the reader had nothing to say at all.
    std::vector<std::string> lines;
    // The loop runs over a data member of the temporary result, which keeps that whole result
    // alive until the loop ends. Fetching the list through a function that returns a reference
    // would not reliably do so.
    for (const auto& p : LoadContent(assets).problems) lines.push_back(Describe(p));
    return lines;
  }
};

// Adding a failure for each problem makes a mere warning fail the test too, and prints its text,
// which a bare check of the count would hide.
TEST_F(ContentCheck, ShippedContentIsValidWithoutWarnings) {
  const auto result = LoadContent(ShippedAssets());
  EXPECT_TRUE(result.ok());
  for (const auto& p : result.problems) ADD_FAILURE() << Describe(p);
  EXPECT_GE(result.content.settingsLevel.levelDatas.size(), 1u);
  EXPECT_FALSE(result.content.titans.empty());
  // With 11 unique levels the reader asks for at least 11 level records, as the breakage table
  // below shows, so the lower bound of 1 above is the weaker of the two conditions.
  EXPECT_EQ(result.content.uniqueLevelsCount, 11);
}

// The expected values are those of the shipped files, so changing one of these records in the
// content means changing it here. One sample of each sort is read: flags, enums, vectors, names of
// other records, numbers and colours.
TEST_F(ContentCheck, RecordsReadWithTheirFieldNames) {
  // The content is taken out of the temporary result into a local that owns it, so the references
  // into it below stay valid to the end of the test.
  const auto c = LoadContent(ShippedAssets()).content;
  // Indexes count from 0, so this is the fourth level. It has to remain a travelling level with
  // places and a path, because the breakages and the last test edit the same record.
  const LevelData& travel = c.settingsLevel.levelDatas[3];
  EXPECT_TRUE(travel.EnableMovingInLevel);
  // This one is an ASSERT because the next lines index element 1, which must not be touched if the
  // list is shorter.
  ASSERT_EQ(travel.ListRespawnPoints.size(), 2u);
  EXPECT_EQ(travel.ListRespawnPoints[1].Direction, Direction::Left);
  EXPECT_EQ(travel.ListRespawnPoints[1].RespawnPoint, eng::Vec3(40, 0, 100));
  EXPECT_EQ(travel.prefabPathMove.name, "alley");
  EXPECT_EQ(travel.settingsWeapon.name, "automatic");
  EXPECT_EQ(travel.MiniBossTitanSettings.PrefabTitanController.name, "brute");
  const WeaponData& pistol = c.weapons.at("pistol").weaponData;
  EXPECT_FLOAT_EQ(pistol.RateOfFire, 0.35f);
  EXPECT_EQ(pistol.PrefabProjectile.name, "bullet");
  EXPECT_EQ(c.playerData.playerUpgradeData.size(), 3u);
  EXPECT_EQ(c.playerData.LevelForOpenNewWeapon, 2);
  EXPECT_FLOAT_EQ(c.scene.windows.at("winScreen").showDelay, 0.4f);
  // The parentheses around the colour keep the commas inside its braces from being read as
  // separators between the macro's arguments.
  EXPECT_EQ(c.colorSchemes.at("dusk").skyColor1, (Color32{0x6A, 0x7B, 0xB8, 0xFF}));
}

// Cuts the level list down to its first `count` records.
void KeepLevels(json& j, size_t count) {
  json& levels = j["levelDatas"];
  // The count must not exceed the number of levels, or the start of the range would lie past the
  // end. A count equal to the size erases nothing.
  levels.erase(levels.begin() + static_cast<std::ptrdiff_t>(count), levels.end());
}

// One row of the table: a single edit to a single file, and the one line that the reader must give
// for it.
struct Breakage {
  const char* what;
  const char* file;  // relative to the content folder
  // Receives the root of the parsed file rather than one record, so an edit can change several
  // keys at once, such as the level list together with uniqueLevelsCount.
  std::function<void(json&)> edit;
  const char* expected;  // the whole problem line, after the content folder's path
};

TEST_F(ContentCheck, EachBreakageIsReportedWithFileAndPath) {
  // Row points in the messages count from 0: a later place at x 36 with steps of 2 has its point 2
  // at 36 - 2 * 2 = 32, and the starting row from x -2 with steps of 4 has its point 4 at -2 - 4 *
  // 4 = -18. The "known" lists spell out the shipped names, so adding a weapon, titan kind,
  // environment or projectile changes the expected texts. The levels needed follow
  // uniqueLevelsCount up to 11: 7 asks for 7, while 40 asks for 11.
  const Breakage cases[] = {
      {"mini-boss count", "levels.json", [](json& j) { j["levelDatas"][3]["CountMiniBoss"] = 0; },
       "levels.json: levelDatas[3].CountMiniBoss: must be at least 1 (got 0)"},
      {"no weapon", "levels.json", [](json& j) { j["levelDatas"][1].erase("settingsWeapon"); },
       "levels.json: levelDatas[1].settingsWeapon: missing"},
      {"unknown weapon", "levels.json", [](json& j) { j["levelDatas"][0]["settingsWeapon"] = "pistl"; },
       "levels.json: levelDatas[0].settingsWeapon: no weapon named \"pistl\" (known: automatic, grenadeLauncher, machineGun, pistol)"},
      {"unknown titan", "levels.json",
       [](json& j) { j["levelDatas"][2]["ListTitanOnTheLevel"][0]["PrefabTitanController"] = "giant"; },
       "levels.json: levelDatas[2].ListTitanOnTheLevel[0].PrefabTitanController: no titan kind named \"giant\" "
       "(known: brute, colossus, crumbler, grunt, runner)"},
      {"no titan kinds on a level", "levels.json", [](json& j) { j["levelDatas"][0]["ListTitanOnTheLevel"] = json::array(); },
       "levels.json: levelDatas[0].ListTitanOnTheLevel: must hold at least 1 entries (got 0)"},
      {"travelling level without places", "levels.json",
       [](json& j) { j["levelDatas"][3]["ListRespawnPoints"] = json::array(); },
       "levels.json: levelDatas[3].ListRespawnPoints: must hold at least 1 entries (got 0)"},
      {"travelling level with seven places", "levels.json",
       [](json& j) {
         // A reference is needed here, since a copy would leave the document unchanged. Repeating
         // a valid place up to seven entries goes just one past the limit of 6 and gives the
         // reader nothing else to report.
         auto& places = j["levelDatas"][3]["ListRespawnPoints"];
         while (places.size() < 7) places.push_back(places[0]);
       },
       "levels.json: levelDatas[3].ListRespawnPoints: must hold at most 6 entries (got 7)"},
      {"travelling level without a path", "levels.json", [](json& j) { j["levelDatas"][3].erase("prefabPathMove"); },
       "levels.json: levelDatas[3].prefabPathMove: missing"},
      {"too few levels", "levels.json", [](json& j) { KeepLevels(j, 5); j["uniqueLevelsCount"] = 7; },
       "levels.json: levelDatas: must hold at least 7 levels for uniqueLevelsCount 7 (got 5)"},
      {"at most eleven levels needed", "levels.json", [](json& j) { KeepLevels(j, 5); j["uniqueLevelsCount"] = 40; },
       "levels.json: levelDatas: must hold at least 11 levels for uniqueLevelsCount 40 (got 5)"},
      {"no unique levels", "levels.json", [](json& j) { j["uniqueLevelsCount"] = 0; },
       "levels.json: uniqueLevelsCount: must be at least 1 (got 0)"},
      {"unknown enum name", "levels.json", [](json& j) { j["levelDatas"][0]["TypeWeapon"] = "Laser"; },
       "levels.json: levelDatas[0].TypeWeapon: must be one of Gun, Automatic, MachineGun, GrenadeLauncher (got \"Laser\")"},
      {"enum number out of range", "levels.json",
       [](json& j) { j["levelDatas"][3]["ListRespawnPoints"][0]["Direction"] = 4; },
       "levels.json: levelDatas[3].ListRespawnPoints[0].Direction: must be one of Top, Left, Right, Down (got 4)"},
      {"wrong type", "levels.json", [](json& j) { j["levelDatas"][0]["CountWaveTitan"] = "three"; },
       "levels.json: levelDatas[0].CountWaveTitan: must be a whole number (got the text \"three\")"},
      {"fraction for a count", "levels.json", [](json& j) { j["levelDatas"][0]["CountWaveTitan"] = 2.5; },
       "levels.json: levelDatas[0].CountWaveTitan: must be a whole number (got 2.5)"},
      {"number beyond a float", "levels.json", [](json& j) { j["levelDatas"][0]["CountInk"] = 1e39; },
       "levels.json: levelDatas[0].CountInk: must be a finite number (got 1e+39)"},
      {"negative interval", "levels.json", [](json& j) { j["levelDatas"][0]["TimeGenerationTitan"] = -1; },
       "levels.json: levelDatas[0].TimeGenerationTitan: must be at least 0 (got -1)"},
      {"unknown environment", "levels.json", [](json& j) { j["levelDatas"][4]["Enviroment"] = "City"; },
       "levels.json: levelDatas[4].Enviroment: no environment named \"City\" (known: city, dunes, glacier)"},
      {"typo key", "levels.json", [](json& j) { j["levelDatas"][0]["CountWaveTitans"] = 3; },
       "levels.json: levelDatas[0].CountWaveTitans: warning: unknown key, ignored (a typo?)"},
      {"weapon projectile", "weapons/pistol.json", [](json& j) { j["weaponData"]["PrefabProjectile"] = "rocket"; },
       "weapons/pistol.json: weaponData.PrefabProjectile: no projectile named \"rocket\" (known: bullet, grenade, tracer)"},
      {"point of a place", "levels.json",
       [](json& j) { j["levelDatas"][3]["ListRespawnPoints"][1]["RespawnPoint"] = json::array({1, 2}); },
       "levels.json: levelDatas[3].ListRespawnPoints[1].RespawnPoint: must be a list of three numbers [x, y, z] (got [1,2])"},
      // Spawn rows are held against every environment's buildings: a later place's row (2 m
      // apart, along -X from the top) and the row the game starts with (4 m apart).
      {"later place's row by another environment's building", "levels.json",
       [](json& j) { j["levelDatas"][8]["ListRespawnPoints"][1]["RespawnPoint"] = json::array({36, 0, 90}); },
       "levels.json: levelDatas[8].ListRespawnPoints[1].RespawnPoint: warning: the spawn row's point 2 at x 32, z 90 "
       "stands within 2 m of buildings[1] of environment \"city\": titans sent from there walk through it (a level "
       "that stays put goes on with the last travelling level's row, in its own environment)"},
      {"starting row by a building", "scene.json", [](json& j) { j["StartPointRespawn"] = json::array({-2, 0, 36}); },
       "scene.json: StartPointRespawn: warning: the spawn row's point 4 at x -18, z 36 stands within 2 m of "
       "buildings[6] of environment \"city\": titans sent from there walk through it (a level that stays put goes on "
       "with the last travelling level's row, in its own environment)"},
      {"colour", "colorSchemes/dusk.json", [](json& j) { j["colorScheme"]["fogColor"] = "red"; },
       "colorSchemes/dusk.json: colorScheme.fogColor: must be a colour \"#RRGGBB\" or \"#RRGGBBAA\" (got \"red\")"},
      {"window ease", "scene.json", [](json& j) { j["windows"]["winScreen"]["ease"] = "OutWobble"; },
       "scene.json: windows.winScreen.ease: no easing curve named \"OutWobble\" (Linear, or In/Out/InOut followed by "
       "Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic or Bounce)"},
      {"player record", "player.json", [](json& j) { j["playerData"]["money"] = true; },
       "player.json: playerData.money: must be a whole number (got true)"},
      {"path trigger", "paths/alley.json", [](json& j) { j["triggers"][1] = 1.5; },
       "paths/alley.json: triggers[1]: must be a position from 0 to 1 along the path (got 1.5)"},
      {"missing weapon sound", "weapons/pistol.json", [](json& j) { j["weaponData"]["ShotSound"] = "bang.wav"; },
       "weapons/pistol.json: weaponData.ShotSound: sound file sounds/bang.wav: no such sound file"},
      {"sound outside its folder", "scene.json", [](json& j) { j["sounds"]["click"] = "../levels.json"; },
       "scene.json: sounds.click: must be the name of a file in sounds/ (got \"../levels.json\")"},
      {"missing titan sound", "titans/grunt.json", [](json& j) { j["fallSound"] = "thud.wav"; },
       "titans/grunt.json: fallSound: sound file sounds/thud.wav: no such sound file"},
  };
  for (const Breakage& c : cases) {
    // The copy is taken anew for each case, so that one case's edit cannot add lines to the next.
    const auto assets = CopyAssets();
    EditJson(assets / c.file, c.edit);
    const auto lines = Lines(assets);
    // The whole message is joined to the folder as if it were a path. That works because joining
    // does not resolve dots, so "../levels.json" inside a message survives, and the generic form
    // gives forward slashes.
    const std::string expected = (assets / c.expected).generic_string();
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
        << c.what << ": expected\n  " << expected << "\ngot\n  "
        << (lines.empty() ? std::string("(nothing)") : lines.front()) << (lines.size() > 1 ? " ..." : "");
    // Finding the line is not enough: a second one would mean that a single mistake is reported
    // twice or sets off follow-up problems. Both checks are EXPECT, so the remaining cases still
    // run after a mismatch.
    EXPECT_EQ(lines.size(), 1u) << c.what;
  }
}

// Three kinds of damage are done to one copy, to show that the reader carries on after a broken
// file and reports the others too.
TEST_F(ContentCheck, BrokenFilesAndFolders) {
  const auto assets = CopyAssets();
  // The text is 15 characters long and stops after the comma, so the parser fails at the end of
  // input, which it counts as column 16.
  WriteFile(assets / "scene.json", "{\"WasteInk\": 1,");
  std::filesystem::remove(assets / "player.json");
  std::filesystem::remove_all(assets / "titans");
  const auto result = LoadContent(assets);
  EXPECT_FALSE(result.ok());
  const auto lines = Lines(assets);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test. The rest of the line, such as the parser's own explanation, is left open.
  auto has = [&](const std::string& start) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  };
  EXPECT_TRUE(has((assets / "scene.json").generic_string() + ": not valid JSON: parse error at line 1, column 16"));
  EXPECT_TRUE(has((assets / "player.json").generic_string() + ": cannot be read"));
  EXPECT_TRUE(has((assets / "titans").generic_string() + ": there must be at least one titan kind"));
  // Without titan kinds every level's titans fail to resolve too: all are reported, not just the first.
  EXPECT_GE(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("PrefabTitanController: no titan kind") != std::string::npos; }),
            10);
}

TEST_F(ContentCheck, AnUnreadableSoundFileIsNamedWhereItIsUsed) {
  const auto assets = CopyAssets();
  // The file still exists under its name, so this reaches the decoding of the sound rather than
  // the "no such sound file" case in the table above.
  WriteFile(assets / "sounds" / "blast.wav", "not a sound");
  const auto lines = Lines(assets);
  const std::string start = (assets / "effects/blast.json").generic_string() + ": sound: sound file sounds/blast.wav: ";
  // The problem must appear once, under the effect that names the sound. It is an ASSERT because
  // front() on an empty list is undefined.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines.front().rfind(start + "cannot be read as a WAV sound", 0), 0u) << lines.front();
}

TEST_F(ContentCheck, TravelValuesAreOptionalOnLevelsThatStayPut) {
  const auto assets = CopyAssets();
  EditJson(assets / "levels.json", [](json& j) {
    // The flag has to go off in the same edit: on a travelling level, erasing prefabPathMove is
    // reported as missing, as the table above shows.
    j["levelDatas"][3]["EnableMovingInLevel"] = false;
    j["levelDatas"][3].erase("ListRespawnPoints");
    j["levelDatas"][3].erase("prefabPathMove");
    j["levelDatas"][3].erase("SpeedMoveInLevel");
  });
  // An empty list also rules out warnings, so leaving these keys out is fully accepted and not
  // just tolerated.
  EXPECT_TRUE(Lines(assets).empty());
}
