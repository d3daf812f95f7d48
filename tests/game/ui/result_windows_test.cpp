// The win and lose windows in the running game: their timelines, what they show and what a claim
// does, driven through the real screen flow and the claim button pressed on screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/analytics/analytics.h"
#include "engine/analytics/analytics_recorder.h"
#include "engine/render/particle_system.h"
#include "engine/storage/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/state/player_data.h"
#include "game/state/static_manager.h"
#include "game/ui/lose_screen.h"
#include "game/ui/money_value.h"
#include "game/ui/ui_manager.h"
#include "game/ui/win_screen.h"
#include "tests/game/game_fixture.h"

using Tolvik::UI::LoseScreen;
using Tolvik::UI::WinScreen;
using Tolvik::Utils::StaticManager;

namespace {

class ResultWindowsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    recorder = &eng::Analytics::UseRecorder();
    Build();
    StepSeconds(1.0f);  // the drawing phase of the first level is open
    win = dynamic_cast<WinScreen*>(parts.winScreen.Get());
    lose = dynamic_cast<LoseScreen*>(parts.loseScreen.Get());
    ASSERT_TRUE(win && lose);
  }

  // As the battle does when the last titan is gone.
  void WinLevel() {
    ++StaticManager::levelID;
    win->ShowWindow();
  }
  // Presses and releases the pointer over a button, as a finger would.
  void Tap(eng::Button& button) {
    const eng::Vec2 at = button.GetComponent<eng::RectTransform>()->ScreenCenter();
    Press(at);
    Step();
    Release(at);
    Step();
  }
  static float Scale(const eng::Component& c) { return c.transform().localScale().x; }
  static int Balance() { return StaticManager::instance->playerData.money(); }
  float Show() const { return win->showDelay; }
  float Fade() const { return win->fadeTime; }

  eng::AnalyticsRecorder* recorder = nullptr;
  WinScreen* win = nullptr;
  LoseScreen* lose = nullptr;
};

TEST_F(ResultWindowsTest, TheWinWindowFollowsItsTimeline) {
  const int balance = Balance();
  WinLevel();
  EXPECT_EQ(win->completedLevelLabel->text, "LEVEL 1\n COMPLETED");
  EXPECT_EQ(win->earningsMoneyCount->text, std::to_string(balance));
  const auto finish = recorder->Of("mobile", "event").back();
  EXPECT_EQ(finish.name, "level_finish");
  EXPECT_EQ(*eng::FindParam(finish.params, "result"), eng::AnalyticsValue(std::string("win")));
  EXPECT_TRUE(log.Contains("Analytics - LevelWin: currentLevel: 1"));

  StepSeconds(Show() + Fade() - 0.05f);  // fading in
  for (const auto& star : win->endGameStars) EXPECT_EQ(Scale(*star.coloredStarImage), 0.0f);
  EXPECT_FALSE(win->claimButton->interactable);
  EXPECT_FALSE(win->confettiParticles->isPlaying());

  StepSeconds(0.1f);  // the fade-in has finished: stars, confetti, count, claim usable
  EXPECT_TRUE(win->claimButton->interactable);
  EXPECT_TRUE(win->confettiParticles->isPlaying());
  EXPECT_EQ(Scale(*win->claimButton), 0.0f);
  // Level index 1 is odd: the bar runs over its first half.
  EXPECT_EQ(win->ProgressPercent->text, "0%");
  EXPECT_EQ(win->SliderProgress->fillAmount(), 0.0f);

  // Each star pops after its own delay and sparks when it lands.
  const auto& first = win->endGameStars.front();
  const auto& last = win->endGameStars.back();
  StepSeconds(first.showDelay + first.showDuration + 0.02f);
  EXPECT_FLOAT_EQ(Scale(*first.coloredStarImage), 1.0f);
  EXPECT_GT(first.sparkParticle->particleCount(), 0);
  EXPECT_LT(Scale(*last.coloredStarImage), 1.0f);
  EXPECT_EQ(last.sparkParticle->particleCount(), 0);

  // The bar runs from F + 0.3 s to F + 0.8 s after the fade-in; this is halfway.
  StepSeconds(Fade() + 0.3f + 0.25f - 0.05f - (first.showDelay + first.showDuration + 0.02f));
  EXPECT_GT(win->SliderProgress->fillAmount(), 0.0f);
  EXPECT_LT(win->SliderProgress->fillAmount(), 0.5f);
  EXPECT_EQ(win->earningsMoneyCount->text, std::to_string(balance)) << "the count runs to the same balance";

  EXPECT_EQ(win->rewardLabel->text, "+500");
  EXPECT_FLOAT_EQ(Scale(*win->rewardLabel), 1.0f) << "the reward shows beside the balance";
  StepSeconds(0.55f);  // the reward is flowing into the balance
  const int counting = std::stoi(win->earningsMoneyCount->text);
  EXPECT_GT(counting, balance);
  EXPECT_LT(counting, balance + WinScreen::kWinReward);

  StepSeconds(0.45f);  // everything has run
  EXPECT_EQ(win->earningsMoneyCount->text, std::to_string(balance + WinScreen::kWinReward))
      << "what the claim will make the balance";
  EXPECT_EQ(win->ProgressPercent->text, "50%");
  EXPECT_FLOAT_EQ(win->SliderProgress->fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(Scale(*win->claimButton), 1.0f);
  for (const auto& star : win->endGameStars) EXPECT_FLOAT_EQ(Scale(*star.coloredStarImage), 1.0f);
  EXPECT_EQ(win->endGameStars.size(), 3u);
}

TEST_F(ResultWindowsTest, TheWeaponBarHalfDependsOnTheLevelAndIsFullWhenNothingIsLeft) {
  struct Case {
    const char* name;
    int levelAfterWin;
    bool stopProgress;
    const char* startText;
    float startFill;
    const char* endText;
    float endFill;
  };
  for (const Case& c : {Case{"odd level", 3, false, "0%", 0.0f, "50%", 0.5f},
                        Case{"even level", 2, false, "50%", 0.5f, "100%", 1.0f},
                        Case{"no weapon left", 2, true, "100%", 1.0f, "100%", 1.0f}}) {
    SCOPED_TRACE(c.name);
    StaticManager::levelID = c.levelAfterWin - 1;
    WinScreen::SetStopProgressWeapon(c.stopProgress);
    WinLevel();
    StepSeconds(Show() + Fade() + 0.05f);
    EXPECT_EQ(win->ProgressPercent->text, c.startText);
    EXPECT_FLOAT_EQ(win->SliderProgress->fillAmount(), c.startFill);
    StepSeconds(Fade() + 1.0f);
    EXPECT_EQ(win->ProgressPercent->text, c.endText);
    EXPECT_FLOAT_EQ(win->SliderProgress->fillAmount(), c.endFill);
    win->HideWindow();
    StepSeconds(1.0f);
  }
}

TEST_F(ResultWindowsTest, AfterAClaimTheBattleCounterShowsTheNewLevelsMoneyNotTheOldBalance) {
  StaticManager::instance->playerData.setMoney(1234);
  WinLevel();
  StepSeconds(Show() + 2 * Fade() + 1.3f);
  Tap(*win->claimButton);
  const eng::Text* battleCounter = nullptr;
  for (Tolvik::UI::MoneyValue* counter : scene->FindObjectsOfType<Tolvik::UI::MoneyValue>(true))
    if (counter->collectedOnLevel) battleCounter = counter->MoneyText.Get();
  ASSERT_NE(battleCounter, nullptr);
  for (int i = 0; i < 4; ++i) {  // through the whole count the claim started, and after it
    StepSeconds(0.3f);
    EXPECT_EQ(battleCounter->text, "0") << "at " << 0.3f * static_cast<float>(i + 1) << " s after the claim";
  }
}

TEST_F(ResultWindowsTest, ClaimingAWinPaysFiveHundredOnceSavesAndOpensTheNextLevel) {
  const int balance = Balance();
  WinLevel();
  StepSeconds(Show() + 2 * Fade() + 1.3f);
  Tap(*win->claimButton);
  EXPECT_EQ(Balance(), balance + WinScreen::kWinReward);
  EXPECT_FALSE(win->claimButton->interactable);
  EXPECT_EQ(Scale(*win->claimButton), 0.0f) << "shrunk at once";
  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, 0);
  const auto stored = Tolvik::Utils::PlayerDataFromJson(eng::Settings::GetString(StaticManager::kPlayerKey));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->money(), balance + WinScreen::kWinReward);
  EXPECT_TRUE(log.Contains("Analytics - LevelStart: currentLevel: 2 levelName: 1"));

  Tap(*win->claimButton);  // a second tap in the same showing
  EXPECT_EQ(Balance(), balance + WinScreen::kWinReward);

  StepSeconds(1.5f);  // the screen flow has hidden the window: stars and button reset
  EXPECT_EQ(win->GetComponent<eng::CanvasGroup>()->alpha(), 0.0f);
  for (const auto& star : win->endGameStars) EXPECT_EQ(Scale(*star.coloredStarImage), 0.0f);
  EXPECT_EQ(Scale(*win->claimButton), 0.0f);

  // The next showing grants the reward again, once.
  WinLevel();
  StepSeconds(Show() + 2 * Fade() + 1.3f);
  Tap(*win->claimButton);
  EXPECT_EQ(Balance(), balance + 2 * WinScreen::kWinReward);
}

TEST_F(ResultWindowsTest, TheLoseWindowCountsTheLevelsMoneyAndItsClaimReplaysTheLevelAndSaves) {
  // Money starts at 500 for the first level of a run, and a pick-up adds to it.
  StaticManager::AddMoneyOnLevel(30);
  const int collected = StaticManager::moneyCollectedOnLevel;
  EXPECT_EQ(collected, 530);
  const int balance = Balance();
  lose->ShowWindow();
  EXPECT_EQ(lose->failedLevelLabel->text, "LEVEL 1\n FAILED");
  EXPECT_EQ(lose->earningsMoneyCount->text, "0");
  const auto finish = recorder->Of("mobile", "event").back();
  EXPECT_EQ(finish.name, "level_finish");
  EXPECT_EQ(*eng::FindParam(finish.params, "result"), eng::AnalyticsValue(std::string("lose")));

  StepSeconds(Show() + Fade() + 0.05f);
  EXPECT_TRUE(lose->claimButton->interactable);
  StepSeconds(Fade() + 0.15f);  // counting and growing
  const int midway = std::stoi(lose->earningsMoneyCount->text);
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, collected);
  EXPECT_GT(Scale(*lose->claimButton), 0.0f);
  EXPECT_LT(Scale(*lose->claimButton), 1.0f);
  StepSeconds(0.3f);
  EXPECT_EQ(lose->earningsMoneyCount->text, std::to_string(collected));
  EXPECT_FLOAT_EQ(Scale(*lose->claimButton), 1.0f);

  Tap(*lose->claimButton);
  Tap(*lose->claimButton);
  EXPECT_EQ(Balance(), balance + collected);
  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, 0);
  EXPECT_EQ(StaticManager::levelID, 0);
  const auto stored = Tolvik::Utils::PlayerDataFromJson(eng::Settings::GetString(StaticManager::kPlayerKey));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->money(), balance + collected) << "the claimed money is saved at once";
  EXPECT_TRUE(log.Contains("Analytics - LevelStart: currentLevel: 1 levelName: 0 totalLevelsPlayed: 2"));
  StepSeconds(1.5f);
  EXPECT_EQ(Scale(*lose->claimButton), 0.0f);
}

TEST_F(ResultWindowsTest, ALossWithNothingCollectedCountsZeroToZero) {
  StaticManager::Restart();
  lose->ShowWindow();
  StepSeconds(Show() + 2 * Fade() + 0.5f);
  EXPECT_EQ(lose->earningsMoneyCount->text, "0");
  const int balance = Balance();
  Tap(*lose->claimButton);
  EXPECT_EQ(Balance(), balance);
}

}  // namespace
