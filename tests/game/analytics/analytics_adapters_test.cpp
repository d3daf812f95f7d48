// The adapters that start the analytics clients, and the level timer they report with.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <string>

#include "engine/analytics/analytics.h"
#include "engine/analytics/analytics_recorder.h"
#include "engine/analytics/app_events.h"
#include "engine/analytics/attribution_client.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/storage/settings.h"
#include "game/analytics/dont_destroy_on_load.h"
#include "game/analytics/level_length_timer.h"
#include "game/analytics/tenjin_init.h"
#include "game/analytics/tol_apps_flyer.h"
#include "game/analytics/tol_facebook_analytics.h"
#include "game/analytics/tolvalytics_manager.h"

namespace tv = Tolvik::Scripts::Tolvalytics;

namespace {

// Each test adds adapter components to a scene, drives them through frames, level calls or pause
// messages, and reads back what reached the recorder that stands in for the analytics clients. The
// adapters keep their state in statics and environment variables, which outlive a test, so SetUp
// clears them before anything is created. Components must be added after the outcome or key they
// depend on is set, because some act as soon as they are added. LogCapture lets the tests check
// messages, including that keys stay out of them.
class AnalyticsAdaptersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Settings::Close();
    eng::Time::Reset();
    eng::Analytics::Reset();
    // Fetched after the reset, and again on each SetUp, so recorder_ refers to the current
    // recorder.
    recorder_ = &eng::Analytics::UseRecorder();
    tv::TolvalyticsManager::ResetStatics();
    tv::LevelLengthTimer::Value = 0.0f;
    tv::TolFacebookAnalytics::savedMessage.clear();
    tv::TenjinInit::_isInit = false;
    tv::DontDestroyOnLoad::_instance.Reset();
    unsetenv(tv::TenjinInit::kKeyVariable);
    // Points at a folder that should not exist, so a key in the real configuration of whoever runs
    // the tests is not picked up.
    setenv("XDG_CONFIG_HOME", "/nonexistent-ink-titans-config", 1);
  }
  // Runs while scene_ and its components still exist; they are destroyed with the fixture, after
  // the statics have been reset.
  void TearDown() override {
    tv::TolvalyticsManager::ResetStatics();
    eng::Analytics::Reset();
    unsetenv(tv::TenjinInit::kKeyVariable);
  }

  void Step(float seconds, float dt = 0.1f) {
    // The slack absorbs rounding in the repeated additions, which could otherwise leave t just
    // under the target and run an extra frame. Step(2.9f) runs 29 frames.
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) scene_.Frame(dt);
  }
  int AppEventCount(const std::string& name) const {
    int n = 0;
    // The comparison adds 1 for a matching name and 0 otherwise.
    for (const auto& e : recorder_->Of("app_events", "event")) n += e.name == name;
    return n;
  }

  eng::Scene scene_;
  eng::AnalyticsRecorder* recorder_ = nullptr;
  eng::LogCapture log_;
};

TEST_F(AnalyticsAdaptersTest, TheLevelTimerCountsWholeSecondsAndRestartsOnEachStart) {
  scene_.CreateObject("Timer").AddComponent<tv::LevelLengthTimer>();
  tv::TolvalyticsManager::LevelStart(0, "default", "easy");
  Step(2.9f);
  tv::TolvalyticsManager::LevelWin(0);
  const auto finish = recorder_->Of("mobile", "event").back();
  // 2.9 seconds are reported as 2: the fraction is dropped, not rounded.
  EXPECT_EQ(*eng::FindParam(finish.params, "time"), eng::AnalyticsValue(2.0f));
  EXPECT_NE(log_.lines().back().find(" time: 2 progress: 100"), std::string::npos);

  Step(3.0f);  // finished: the count holds
  EXPECT_EQ(tv::LevelLengthTimer::Value, 2.0f);

  tv::TolvalyticsManager::LevelStart(1, "default", "easy");
  Step(1.5f);
  tv::TolvalyticsManager::LevelStart(1, "default", "easy");  // a second start without a finish
  EXPECT_EQ(tv::LevelLengthTimer::Value, 0.0f);
  // The restart must also discard the half second left over from before; carried along, 0.5 + 1.5
  // would read 2 here.
  Step(1.5f);
  EXPECT_EQ(tv::LevelLengthTimer::Value, 1.0f);
}

TEST_F(AnalyticsAdaptersTest, ADisabledTimerStopsListening) {
  auto& timer = scene_.CreateObject("Timer").AddComponent<tv::LevelLengthTimer>();
  // Disabled before the level starts, so the start must not reach it and Value keeps the 0 from
  // SetUp.
  timer.SetEnabled(false);
  tv::TolvalyticsManager::LevelStart(0, "default", "easy");
  Step(2.0f);
  EXPECT_EQ(tv::LevelLengthTimer::Value, 0.0f);
}

TEST_F(AnalyticsAdaptersTest, AppEventNamesLoggedBeforeInitialisationKeepOnlyTheLatest) {
  // Must come before the component is added, because that is when initialisation begins. Pending
  // holds it open until FinishInit.
  recorder_->initOutcome = eng::AnalyticsBackend::InitOutcome::Pending;
  scene_.CreateObject("Facebook").AddComponent<tv::TolFacebookAnalytics>();
  tv::TolFacebookAnalytics::Log("first_open");
  // There is room for one saved name, so this one replaces "first_open".
  tv::TolFacebookAnalytics::Log("tutorial_seen");
  EXPECT_TRUE(recorder_->Of("app_events", "event").empty());

  eng::AppEvents::FinishInit(true);
  EXPECT_TRUE(log_.Contains("Facebook SDK - Initialized"));
  const auto events = recorder_->Of("app_events", "event");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "tutorial_seen");
  EXPECT_FALSE(events[0].value.has_value());
  EXPECT_TRUE(events[0].params.empty());

  // Ready now: logs go straight to the client; a later host only activates the app.
  tv::TolFacebookAnalytics::Log("shop_opened");
  EXPECT_EQ(AppEventCount("shop_opened"), 1);
  scene_.CreateObject("Facebook 2").AddComponent<tv::TolFacebookAnalytics>();
  EXPECT_EQ(recorder_->Of("app_events", "action").back().name, "activate");
  // Still one: the second host does not send the saved name again.
  EXPECT_EQ(AppEventCount("tutorial_seen"), 1);
}

TEST_F(AnalyticsAdaptersTest, AFailedInitialisationOnlyLogsAndKeepsSaving) {
  recorder_->initOutcome = eng::AnalyticsBackend::InitOutcome::Fail;
  scene_.CreateObject("Facebook").AddComponent<tv::TolFacebookAnalytics>();
  // The failure is reported while the component is being added, with no frame or FinishInit call.
  EXPECT_TRUE(log_.Contains("Failed to Initialize the Facebook SDK"));
  tv::TolFacebookAnalytics::Log("first_open");
  // The client never became ready, so the name is stored instead of sent.
  EXPECT_EQ(tv::TolFacebookAnalytics::savedMessage, "first_open");
  EXPECT_TRUE(recorder_->Of("app_events", "event").empty());
}

TEST_F(AnalyticsAdaptersTest, LevelAppEventsCarryTheLevelNumber) {
  tv::TolFacebookAnalytics::LogAchieveLevelEvent(7);
  const auto e = recorder_->Of("app_events", "event").back();
  EXPECT_EQ(e.name, "Level_Complete");
  // An optional equals 0 only when it holds a value, so this event carries an explicit 0, unlike
  // the plain names above, which have none.
  EXPECT_EQ(e.value, 0.0f);
  EXPECT_EQ(*eng::FindParam(e.params, "Level_number"), eng::AnalyticsValue(7));
}

TEST_F(AnalyticsAdaptersTest, TheAttributionClientConnectsAtStartAndOnEveryResume) {
  const std::string key = "K3Y0ABCDEFGHIJKLMNOPQRSTUVWXYZ12";
  setenv(tv::TenjinInit::kKeyVariable, key.c_str(), 1);
  scene_.CreateObject("Tenjin").AddComponent<tv::TenjinInit>();
  scene_.Frame(0.1f);
  EXPECT_EQ(recorder_->Of("attribution", "action").size(), 1u);

  // Pausing does not connect; each resume does. One connection at start plus two resumes makes
  // three.
  scene_.SendApplicationPause(true);
  EXPECT_EQ(recorder_->Of("attribution", "action").size(), 1u);
  scene_.SendApplicationPause(false);
  scene_.SendApplicationPause(true);
  scene_.SendApplicationPause(false);
  EXPECT_EQ(recorder_->Of("attribution", "action").size(), 3u);
  EXPECT_EQ(eng::AttributionClient::GetInstance(key).connectCount(), 3);

  // Only the first 28 of the 32 characters are searched for, leaving out the last four, which the
  // client does report as its key tail.
  for (const auto& line : log_.lines()) EXPECT_EQ(line.find(key.substr(0, 28)), std::string::npos) << line;
}

TEST_F(AnalyticsAdaptersTest, TheKeyCanComeFromTheUsersConfigurationFolder) {
  const std::filesystem::path config =
      std::filesystem::temp_directory_path() / ("ink-config-" + std::to_string(getpid()));
  std::filesystem::create_directories(config / "ink-titans");
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // read. Its newline has to be stripped, or it would end up in the key tail checked below.
  std::ofstream(config / "ink-titans" / tv::TenjinInit::kKeyFile) << "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345\n";
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  scene_.CreateObject("Tenjin").AddComponent<tv::TenjinInit>();
  scene_.Frame(0.1f);
  // The key has been read by now, and removing the folder before the assertion cleans up even if
  // that fails.
  std::filesystem::remove_all(config);
  const auto connects = recorder_->Of("attribution", "action");
  ASSERT_EQ(connects.size(), 1u);
  EXPECT_EQ(*eng::FindParam(connects[0].params, "key_tail"), eng::AnalyticsValue(std::string("2345")));
}

TEST_F(AnalyticsAdaptersTest, AMalformedOrMissingKeyLeavesTheClientUnconnectedWithoutEchoingIt) {
  struct Case {
    const char* name;
    const char* key;  // null: not set
    const char* message;
  };
  for (const Case& c : {Case{"lower case", "abcdefghijklmnopqrstuvwxyz012345", "malformed"},
                        Case{"too short", "ABCDEF0123", "malformed"}, Case{"not set", nullptr, "no API key set"}}) {
    SCOPED_TRACE(c.name);
    // Called again for each case to clear the previous key and the initialised flag and to start
    // with an empty recorder.
    SetUp();
    log_.Clear();
    if (c.key) setenv(tv::TenjinInit::kKeyVariable, c.key, 1);
    // A scene per case, destroyed at the end of the pass, so an earlier host cannot react to the
    // next case.
    eng::Scene scene;
    scene.CreateObject("Tenjin").AddComponent<tv::TenjinInit>();
    scene.Frame(0.1f);
    // A resume must not connect either when the key was rejected.
    scene.SendApplicationPause(false);
    EXPECT_TRUE(recorder_->Of("attribution", "action").empty());
    EXPECT_TRUE(log_.Contains(c.message));
    // The message names the variable in all three cases, so the reader learns which setting to
    // change.
    EXPECT_TRUE(log_.Contains(tv::TenjinInit::kKeyVariable));
    if (c.key) {
      for (const auto& line : log_.lines()) EXPECT_EQ(line.find(c.key), std::string::npos) << line;
    }
  }
}

TEST_F(AnalyticsAdaptersTest, LaterCopiesOfTheHostsRemoveThemselves) {
  setenv(tv::TenjinInit::kKeyVariable, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 1);
  eng::GameObject& first = scene_.CreateObject("Host");
  first.AddComponent<tv::DontDestroyOnLoad>();
  first.AddComponent<tv::TenjinInit>();
  scene_.Frame(0.1f);
  // Ref turns false once its object is destroyed, so the copies can be checked after they remove
  // themselves; a plain reference would dangle.
  eng::Ref<eng::GameObject> second = &scene_.CreateObject("Host copy");
  second->AddComponent<tv::DontDestroyOnLoad>();
  eng::Ref<eng::GameObject> third = &scene_.CreateObject("Tenjin copy");
  third->AddComponent<tv::TenjinInit>();
  scene_.Frame(0.1f);
  scene_.Frame(0.1f);
  EXPECT_FALSE(second);
  EXPECT_FALSE(third);
  EXPECT_TRUE(first.IsAlive());
  EXPECT_EQ(tv::DontDestroyOnLoad::_instance.Get(), first.GetComponent<tv::DontDestroyOnLoad>());
  // The copy of the attribution host went away without connecting a second time.
  EXPECT_EQ(recorder_->Of("attribution", "action").size(), 1u);
}

TEST_F(AnalyticsAdaptersTest, TheDeveloperKeyIsASettingAndThePlaceholderAppIdStays) {
  // Set before the component is added, since devKey is read straight after, without a frame.
  setenv(tv::TolAppsFlyer::kDevKeyVariable, "dev-key-from-settings", 1);
  auto& flyer = scene_.CreateObject("Flyer").AddComponent<tv::TolAppsFlyer>();
  EXPECT_EQ(flyer.devKey(), "dev-key-from-settings");
  EXPECT_EQ(flyer.appIdIOs, "Number Only");
  EXPECT_TRUE(recorder_->entries().empty());
  EXPECT_FALSE(log_.Contains("dev-key-from-settings"));
  // SetUp and TearDown do not clear this variable, so the test does it.
  unsetenv(tv::TolAppsFlyer::kDevKeyVariable);
}

}  // namespace
