// The level loader in the running scene: which record a level counter plays, the tutorial rule,
// the battle values it writes, weapon-unlock progress and the environment it switches on.
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/battle/battle_manager.h"
#include "game/battle/move_in_level.h"
#include "game/drawing/create_gun_screen.h"
#include "game/drawing/learn.h"
#include "game/drawing/line_creator.h"
#include "game/level/level_manager.h"
#include "game/scene/game_assets.h"
#include "game/state/static_manager.h"
#include "game/ui/canvas_group_window.h"
#include "game/ui/win_screen.h"
#include "tests/game/game_fixture.h"

using nlohmann::json;
using Tolvik::Utils::StaticManager;

// The tests step one frame after Build so that Start has run before LoadAt. The load does its work
// inside the call, so its results are read straight afterwards without another frame.
class LevelLoader : public GameFixture {
 protected:
  // Loads the level for this counter, with the tutorial switched off beforehand.
  void LoadAt(int counter) {
    StaticManager::levelID = counter;
    // Without this, a tutorial left on by an earlier load could not be told from one that this
    // load switched on.
    parts.learn->gameObject().SetActive(false);
    StaticManager::LoadNextLevel();
  }
  // Returns the live records, not a copy, because some tests compare addresses that the battle
  // keeps into them.
  const SettingsLevel& levels() const { return *parts.assets->settingsLevel; }
  // A content copy with `count` levels, each record marked by CountWaveTitan = its index.
  std::filesystem::path MarkedLevels(int count, int unique) {
    const auto assets = CopyAssets();
    EditJson(assets / "levels.json", [&](json& j) {
      // Copied out before the array is replaced, since the next assignment discards the original
      // records.
      const json first = j["levelDatas"][0];
      j["levelDatas"] = json::array();
      for (int i = 0; i < count; ++i) {
        json level = first;
        // The records are otherwise identical, so CountWave after a load tells which one was
        // played.
        level["CountWaveTitan"] = i;
        j["levelDatas"].push_back(level);
      }
      j["uniqueLevelsCount"] = unique;
    });
    return assets;
  }
};

TEST_F(LevelLoader, TutorialOnTheFirstTwoIndexesOnly) {
  Build();
  Step();
  // Index 1 is the last with the tutorial and 2 the first without.
  const std::pair<int, bool> cases[] = {{0, true}, {1, true}, {2, false}, {4, false}};
  for (const auto& [index, tutorial] : cases) {
    LoadAt(index);
    EXPECT_EQ(parts.learn->gameObject().activeSelf(), tutorial) << "index " << index;
    EXPECT_EQ(BattleManager::instance->CountWave, levels().levelDatas[index].CountWaveTitan);
  }
}

TEST_F(LevelLoader, IndexesOfElevenOrMorePlayOneOfTheRecordsOneToEight) {
  // With 14 records, all of them unique, counters 11 to 13 have records of their own. A CountWave
  // of 11, 12 or 13 would therefore show that the index was not replaced.
  Build(MarkedLevels(14, 14));
  Step();
  for (int counter = 11; counter < 14; ++counter)
    for (int attempt = 0; attempt < 10; ++attempt) {
      // The replacement is random, so a single load could land in the range by luck; ten per
      // counter make a wrong range likely to show.
      LoadAt(counter);
      const int played = BattleManager::instance->CountWave;
      EXPECT_GE(played, 1) << counter;
      EXPECT_LE(played, 8) << counter;
      // The draw can give record 1, an index that does show the tutorial when it is the counter
      // itself.
      EXPECT_FALSE(parts.learn->gameObject().activeSelf()) << "a replaced index never shows the tutorial";
    }
  // Ten is the last counter that still plays its own record.
  LoadAt(10);
  EXPECT_EQ(BattleManager::instance->CountWave, 10);
}

TEST_F(LevelLoader, WritesTheRecordIntoDrawingAndBattle) {
  Build();
  Step();
  LoadAt(2);
  const LevelData& record = levels().levelDatas[2];
  BattleManager& battle = *BattleManager::instance;
  // Compares addresses: the battle points into the level record and does not hold its own list, so
  // the records must outlive their use there.
  EXPECT_EQ(battle.TitanPrefabs, &record.ListTitanOnTheLevel);  // the record's own list
  EXPECT_EQ(battle.CurrWeaponData, &parts.assets->weapons.at("pistol")->weaponData);
  EXPECT_EQ(battle.CountMiniBoss, record.CountMiniBoss);
  EXPECT_FLOAT_EQ(battle.timeGenerationTitan, record.TimeGenerationTitan);
  EXPECT_EQ(battle.MiniBossTitanSettings.PrefabTitanController.name, "brute");
  EXPECT_FLOAT_EQ(parts.lineCreator->CointInk, record.CountInk);
  EXPECT_EQ(parts.createGunScreen->GetComponent<CreateGunScreen>()->PatternImgWeapon, record.PatternImgWithWeapon.asset);
  EXPECT_FALSE(BattleManager::IsBattle());
}

TEST_F(LevelLoader, TravellingLevelThenOneThatStaysPut) {
  Build();
  Step();
  LoadAt(3);
  const LevelData& travel = levels().levelDatas[3];
  BattleManager& battle = *BattleManager::instance;
  EXPECT_TRUE(BattleManager::EnableMoveInLevel);
  EXPECT_TRUE(parts.moveInLevel->enabled());
  EXPECT_EQ(battle.ListPointsRespawn, &travel.ListRespawnPoints);
  // These literals, down to the speed of 6, depend on the shipped content for level 3 and are not
  // read from the record, so editing that content can mean editing them.
  EXPECT_EQ(battle.CountTitanInCurrPlace, 3);
  EXPECT_FLOAT_EQ(battle.TimeAfterTransition, 1.5f);
  EXPECT_EQ(battle.DirectionGenerateTitan, Direction::Top);
  EXPECT_EQ(battle.prefabPath.name, "alley");
  EXPECT_TRUE(parts.moveInLevel->IsLookAt);
  EXPECT_FLOAT_EQ(parts.moveInLevel->speed, 6.0f);

  LoadAt(4);
  EXPECT_FALSE(BattleManager::EnableMoveInLevel);
  EXPECT_FALSE(parts.moveInLevel->enabled());
  // The pointer still leads to level 3's list although level 4 is loaded, so the travel flag, not
  // this pointer, tells whether the level moves.
  EXPECT_EQ(battle.ListPointsRespawn, &travel.ListRespawnPoints) << "a level that stays put keeps the last places";
  EXPECT_EQ(battle.CountTitanInCurrPlace, 3);
}

TEST_F(LevelLoader, WeaponUnlockStepAndTheNextWeaponPicture) {
  Build(MarkedLevels(7, 7));
  Step();
  auto& player = StaticManager::instance->playerData;
  auto* win = parts.winScreen->GetComponent<Tolvik::UI::WinScreen>();
  // Makes 4 the unlock level. Loading it moves the target two levels on, 4 to 6, and progress now
  // counts from 4. Index 6 is the last of the seven records, so there is still a next weapon to
  // show.
  player.LevelForOpenNewWeapon = 4;
  LoadAt(4);
  EXPECT_EQ(player.LevelForOpenNewWeapon, 6);
  EXPECT_EQ(player.LevelStartProgressForOpenNewWeapon, 4);
  EXPECT_FALSE(Tolvik::UI::WinScreen::StopProgressWeapon());
  EXPECT_EQ(win->ImageProgress->sprite, levels().levelDatas[6].PatternImgWithWeapon.asset);
  LoadAt(5);  // not an unlock level: nothing moves
  EXPECT_EQ(player.LevelForOpenNewWeapon, 6);
  LoadAt(6);  // 8 is past the 7 records
  // The target moves on to 8 even though the indexes end at 6; the stop flag is what tells the win
  // screen that no further weapon follows.
  EXPECT_EQ(player.LevelForOpenNewWeapon, 8);
  EXPECT_TRUE(Tolvik::UI::WinScreen::StopProgressWeapon());
}

TEST_F(LevelLoader, TheFirstEnvironmentOfTheNameIsSwitchedOn) {
  Build();
  eng::GameObject& twin = scene->CreateObject("city");
  // Added at the back, so a search from the front meets the scene's own environment first and the
  // twin has to end up off.
  BattleManager::instance->Enviroments.push_back(twin);
  Step();
  LoadAt(0);
  ASSERT_GE(BattleManager::instance->Enviroments.size(), 2u);
  EXPECT_TRUE(BattleManager::instance->Enviroments.front()->activeSelf());
  EXPECT_FALSE(twin.activeSelf());
}

TEST_F(LevelLoader, AMissingRecordIsReportedAndLoadsNothing) {
  Build();
  Step();
  // Kept from before the failing load, to show that the loader gives up before it writes battle
  // values.
  const int waves = BattleManager::instance->CountWave;
  // Past the unique levels an index is drawn, so only a counter below them can point past the list.
  parts.assets->settingsLevel->levelDatas.resize(2);
  // Records 0 and 1 are left, so index 3 has nothing to play.
  LoadAt(3);
  EXPECT_TRUE(log.Contains("No level record 3"));
  EXPECT_EQ(BattleManager::instance->CountWave, waves);
}
