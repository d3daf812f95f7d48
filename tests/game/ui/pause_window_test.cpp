// The pause window through scripted keys and taps on the real scene: game time stands still while
// it is open and carries on where it was, a drawing in progress is kept and costs no ink, the
// sound, music and vibration switches are stored and applied on the next start, losing focus
// opens it, and a result window cannot be paused.
#include "engine/core/time.h"
#include "engine/platform/haptics.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/state/static_manager.h"
#include "game/ui/pause_window.h"
#include "tests/game/drawing/drawing_fixture.h"

namespace {

using Tolvik::UI::PauseWindow;
using Tolvik::Utils::StaticManager;

class PauseWindowTest : public DrawingFixture {
 protected:
  PauseWindow& window() { return *parts.pauseWindow; }
  float WindowAlpha() { return window().GetComponent<eng::CanvasGroup>()->alpha(); }
  PauseWindow::Row& Row(const std::string& title) {
    for (PauseWindow::Row& row : window().rows)
      if (row.title == title) return row;
    ADD_FAILURE() << "no row " << title;
    return window().rows.front();
  }
  void Tap(const std::string& title) { ClickButton(*Row(title).button); }
};

TEST_F(PauseWindowTest, GameTimeStandsStillAndTheDrawingIsKept) {
  BuildAtDrawing();
  for (eng::KeyCode key : {eng::KeyCode::Escape, eng::KeyCode::P, eng::KeyCode::Back}) {
    SCOPED_TRACE(static_cast<int>(key));
    Draw(20);  // the finger is still down when the game pauses
    const size_t strokes = Strokes().size();
    KeyDown(key);
    ASSERT_TRUE(PauseWindow::IsPaused);
    const float ink = lineCreator().CointInk;
    const double time = eng::Time::timeAsDouble;
    Step(30);
    Lift();
    Press(kCentre);  // a touch on the open window draws nothing
    Step(10);
    Lift();
    EXPECT_EQ(eng::Time::timeScale, 0.0f);
    EXPECT_EQ(eng::Time::timeAsDouble, time);
    EXPECT_EQ(lineCreator().CointInk, ink);
    EXPECT_EQ(Strokes().size(), strokes);
    EXPECT_EQ(WindowAlpha(), 1.0f);  // its fade runs on real time

    KeyDown(key);
    EXPECT_FALSE(PauseWindow::IsPaused);
    EXPECT_EQ(eng::Time::timeScale, 1.0f);
    StepSeconds(0.3f);  // a touch on the window while it fades out is still the window's
    EXPECT_GT(eng::Time::timeAsDouble, time);
    Draw(5);
    Lift();
    EXPECT_EQ(Strokes().size(), strokes + 1);
    EXPECT_LT(lineCreator().CointInk, ink);
  }
}

TEST_F(PauseWindowTest, TheButtonOpensItResumeClosesItAndNeitherDraws) {
  BuildAtDrawing();
  const float ink = lineCreator().CointInk;
  ClickButton(*parts.pauseButton);
  ASSERT_TRUE(PauseWindow::IsPaused);
  StepSeconds(0.4f);
  Tap("RESUME");
  EXPECT_FALSE(PauseWindow::IsPaused);
  Step(3);
  EXPECT_EQ(lineCreator().CointInk, ink);
  EXPECT_TRUE(Strokes().empty());
}

TEST_F(PauseWindowTest, SwitchesAreStoredAndAppliedOnTheNextStart) {
  BuildAtDrawing();
  ClickButton(*parts.pauseButton);
  StepSeconds(0.4f);
  EXPECT_EQ(Row("SOUND").label->text, "SOUND  ON");
  for (const char* row : {"SOUND", "MUSIC", "VIBRATION"}) Tap(row);
  EXPECT_EQ(Row("SOUND").label->text, "SOUND  OFF");
  EXPECT_EQ(eng::Settings::GetInt("Settings.sound", -1), 0);
  EXPECT_EQ(eng::Settings::GetInt("Settings.music", -1), 0);
  EXPECT_EQ(eng::Settings::GetInt("Settings.vibration", -1), 0);
  EXPECT_FALSE(eng::Audio::soundOn());

  RestartApplication();
  StepSeconds(0.5f);
  EXPECT_FALSE(eng::Audio::soundOn());
  EXPECT_FALSE(eng::Audio::musicOn());
  EXPECT_FALSE(StaticManager::vibrationEnabled);
  EXPECT_TRUE(eng::Audio::recorded().empty());  // not even the music
  StaticManager::AddMoney(10);                  // the money counters listen: a pulse, were vibration on
  EXPECT_TRUE(eng::Haptics::recorded().empty());

  ClickButton(*parts.pauseButton);
  StepSeconds(0.4f);
  Tap("VIBRATION");
  EXPECT_TRUE(StaticManager::vibrationEnabled);
  EXPECT_EQ(eng::Settings::GetInt("Settings.vibration", -1), 1);
}

// Closed again before it had faded in, the window must not come back to take every touch.
TEST_F(PauseWindowTest, AWindowClosedWhileFadingInLeavesTheDrawingFree) {
  BuildAtDrawing();
  KeyDown(eng::KeyCode::Escape);
  KeyDown(eng::KeyCode::Escape);
  ASSERT_FALSE(PauseWindow::IsPaused);
  StepSeconds(3.0f * window().fadeTime + 0.1f);
  EXPECT_FALSE(window().GetComponent<eng::CanvasGroup>()->blocksRaycasts);
  const size_t strokes = Strokes().size();
  Draw(5);
  Lift();
  EXPECT_EQ(Strokes().size(), strokes + 1);
}

TEST_F(PauseWindowTest, LosingFocusPausesAndAResultWindowCannotBePaused) {
  BuildAtDrawing();
  scene->SendApplicationPause(true);
  EXPECT_TRUE(PauseWindow::IsPaused);
  scene->SendApplicationPause(false);
  Step();
  EXPECT_TRUE(PauseWindow::IsPaused);  // back to a paused game
  KeyDown(eng::KeyCode::Escape);
  EXPECT_FALSE(PauseWindow::IsPaused);

  parts.winScreen->ShowWindow();
  StepSeconds(1.0f);
  KeyDown(eng::KeyCode::P);
  scene->SendApplicationPause(true);
  EXPECT_FALSE(PauseWindow::IsPaused);
  EXPECT_EQ(window().pauseButtonGroup->alpha(), 0.0f);
}

}  // namespace
