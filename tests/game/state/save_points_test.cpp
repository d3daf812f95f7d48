// The save points in the running game: what a win stores before and after its claim, a debug run
// that leaves the player's counter alone, stored values out of range, and saves that fail.
#include "engine/ui/canvas_group.h"
#include "game/analytics/tolvalytics_manager.h"
#include "game/state/static_manager.h"
#include "game/ui/save_notice.h"
#include "game/ui/win_screen.h"
#include "tests/engine/storage/full_disk.h"
#include "tests/game/game_fixture.h"

using eng::Settings;
using Tolvik::Scripts::Tolvalytics::TolvalyticsManager;
using Tolvik::UI::WinScreen;
using Tolvik::Utils::PlayerDataFromJson;
using Tolvik::Utils::StaticManager;

namespace {

class SavePoints : public GameFixture {
 protected:
  // As the battle does when the last titan is gone: the counter advances and the window opens.
  WinScreen& WinLevel() {
    auto* win = dynamic_cast<WinScreen*>(parts.winScreen.Get());
    ++StaticManager::levelID;
    win->ShowWindow();
    return *win;
  }
  void Claim(WinScreen& win) {
    StepSeconds(win.showDelay + 2 * win.fadeTime + 1.3f);
    ASSERT_TRUE(win.claimButton->interactable);
    ClickButton(*win.claimButton);
  }
  static int StoredMoney() {
    const auto stored = PlayerDataFromJson(Settings::GetString(StaticManager::kPlayerKey));
    return stored ? stored->money() : -1;
  }
  static int Balance() { return StaticManager::instance->playerData.money(); }
};

// Quitting or pausing before the claim stores the reward with the advanced counter: the next start
// plays the next level with the level paid, and the claim itself never pays twice.
TEST_F(SavePoints, AnUnclaimedWinIsStoredWithItsReward) {
  Build();
  StepSeconds(1.0f);
  const int balance = Balance();
  WinScreen& win = WinLevel();
  Step();
  scene->SendApplicationPause(true);
  EXPECT_EQ(Settings::GetInt("LevelID"), 1);
  EXPECT_EQ(StoredMoney(), balance + WinScreen::kWinReward);
  Claim(win);
  EXPECT_EQ(Balance(), balance + WinScreen::kWinReward);
  EXPECT_EQ(StoredMoney(), balance + WinScreen::kWinReward);

  WinLevel();
  Step();
  RestartApplication();  // quit with the second win unclaimed
  Step();
  EXPECT_EQ(StaticManager::levelID, 2);
  EXPECT_EQ(Balance(), balance + 2 * WinScreen::kWinReward);
}

// A window can lose focus (or a page be hidden) before the game's first frame has read the stored
// progress: pausing or quitting then keeps what is stored instead of writing the first start over it.
TEST_F(SavePoints, PausingOrQuittingBeforeTheFirstFrameKeepsTheStoredProgress) {
  Settings::SetInt("LevelID", 3);
  Build();
  scene->SendApplicationPause(true);
  scene->SendApplicationPause(false);
  Step();
  EXPECT_EQ(StaticManager::levelID, 3);

  RestartApplication();
  RestartApplication();  // quits before a frame ran
  Step();
  EXPECT_EQ(StaticManager::levelID, 3);
  EXPECT_EQ(Settings::GetInt("LevelID"), 3);
}

// A record from a later version keeps its own members through a played and claimed level.
TEST_F(SavePoints, MembersOfALaterVersionSurviveAClaimedWin) {
  Settings::SetString(StaticManager::kPlayerKey,
                      R"({"schemaVersion":2,"LevelForOpenNewWeapon":2,"LevelStartProgressForOpenNewWeapon":0,)"
                      R"("equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[{"costMultiply":20,)"
                      R"("stepUpgrade":0.0,"upgradeLevel":1,"upgradeCost":110,"maxLevel":10}],)"
                      R"("allLevelComplete":false,"money":100,"gems":[3,4]})");
  Build();
  StepSeconds(1.0f);
  Claim(WinLevel());
  const std::string saved = Settings::GetString(StaticManager::kPlayerKey);
  EXPECT_EQ(saved.rfind(R"({"schemaVersion":2,"LevelForOpenNewWeapon":2,)", 0), 0u) << saved;
  EXPECT_NE(saved.find(R"("upgradeCost":110,"maxLevel":10})"), std::string::npos) << saved;
  EXPECT_NE(saved.find(R"("money":600,"gems":[3,4]})"), std::string::npos) << saved;
}

TEST_F(SavePoints, ADebugRunLeavesTheStoredCounterAloneOnPauseAndQuit) {
  Settings::SetInt("LevelID", 4);
  Build(ShippedAssets(), {.debugLevel = 1});
  Step();
  StaticManager::AddMoney(10);
  scene->SendApplicationPause(true);
  RestartApplication();
  EXPECT_EQ(Settings::GetInt("LevelID"), 4);
  EXPECT_FALSE(Settings::HasKey("PlayerData"));
}

// A level counter that no play can make is kept aside and never wrapped into range.
TEST_F(SavePoints, AStoredCounterOutOfRangeIsKeptAsideAndPlayStartsAtTheFirstLevel) {
  const Settings::Value damaged[] = {
      {.kind = Settings::Value::Kind::Int, .number = (1LL << 32) + 5, .text = {}},
      {.kind = Settings::Value::Kind::Int, .number = 1LL << 40, .text = {}},
      {.kind = Settings::Value::Kind::Int, .number = -3, .text = {}},
      {.kind = Settings::Value::Kind::Text, .number = 0, .text = "11"},
  };
  for (const Settings::Value& value : damaged) {
    scene.reset();  // a new start of the game, without the quit save of the last one
    Tolvik::Level::ResetGameStatics();
    Settings::DeleteAll();
    Settings::Set("LevelID", value);
    Build();
    Step();
    const std::string shown = value.kind == Settings::Value::Kind::Int ? std::to_string(value.number) : value.text;
    EXPECT_EQ(StaticManager::levelID, 0) << shown;
    const auto aside = Settings::Get("LevelID.damaged");
    ASSERT_TRUE(aside) << shown;
    EXPECT_EQ(aside->kind, value.kind) << shown;
    EXPECT_EQ(aside->number, value.number) << shown;
    EXPECT_EQ(aside->text, value.text) << shown;
    EXPECT_TRUE(log.Contains("The stored level counter")) << shown;
    log.Clear();
  }
}

// The analytics counters at the top of their range stay there; a damaged one starts over.
TEST_F(SavePoints, AnalyticsCountersNeverWrap) {
  Settings::SetInt(TolvalyticsManager::kTotalLevelStartCounterKey, INT32_MAX);
  Settings::SetInt(TolvalyticsManager::kLevelIncrementalNumberKey, INT32_MAX);
  Settings::SetString(TolvalyticsManager::kLevelPreviousNumberKey, "x");
  Build();
  StepSeconds(1.0f);  // the first level has started
  EXPECT_EQ(TolvalyticsManager::totalLevelStartCounter(), INT32_MAX);
  EXPECT_EQ(TolvalyticsManager::levelIncrementalNumber(), INT32_MAX);
  EXPECT_EQ(TolvalyticsManager::levelPreviousNumber(), 0);
  EXPECT_EQ(Settings::GetString(std::string(TolvalyticsManager::kLevelPreviousNumberKey) + ".damaged"), "x");
}

// A save that fails during play keeps the old save, says so once on screen and in the log, and is
// tried again at the next save point.
TEST_F(SavePoints, ASaveThatFailsKeepsTheOldOneAndIsTriedAgain) {
  Build();
  StepSeconds(1.0f);
  StaticManager::AddMoney(100);
  ASSERT_TRUE(StaticManager::SavePlayerData());
  auto* notice = scene->FindObjectOfType<Tolvik::UI::SaveNotice>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->group->alpha(), 0.0f);
  StaticManager::AddMoney(50);
  ++StaticManager::levelID;
  {
    FullDisk full;
    EXPECT_FALSE(StaticManager::SavePlayerData());
    Step();
    EXPECT_FALSE(StaticManager::SavePlayerData());
  }
  EXPECT_EQ(Settings::GetInt("LevelID"), 0);
  EXPECT_EQ(StoredMoney(), 100);
  EXPECT_TRUE(notice->shown());
  EXPECT_EQ(notice->group->alpha(), 1.0f);
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const std::string& l) { return l.find("Progress could not be saved") != std::string::npos; }),
            1);
  StepSeconds(notice->showSeconds + notice->fadeSeconds + 0.1f);
  EXPECT_EQ(notice->group->alpha(), 0.0f);

  EXPECT_TRUE(StaticManager::SavePlayerData());
  EXPECT_EQ(Settings::GetInt("LevelID"), 1);
  EXPECT_EQ(StoredMoney(), 150);
  EXPECT_TRUE(log.Contains("Progress is saved again"));
}

// A store that cannot be written at all is played from, and the screen says so at once.
TEST_F(SavePoints, AStoreThatCannotBeWrittenIsPlayedAndToldOnScreen) {
  Settings::SetInt("LevelID", 2);
  Settings::Close();
  {
    FullDisk full;
    ASSERT_TRUE(Settings::Open(tempDir / "save" / "settings.db"));
  }
  ASSERT_EQ(Settings::access(), Settings::Access::ReadOnly);
  Build();
  Step();
  EXPECT_EQ(StaticManager::levelID, 2);
  auto* notice = scene->FindObjectOfType<Tolvik::UI::SaveNotice>();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->shown());
  EXPECT_FALSE(StaticManager::SavePlayerData());
  EXPECT_FALSE(log.Contains("Progress could not be saved")) << "told once, by the store";
}

}  // namespace
