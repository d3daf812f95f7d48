/*
 * Forwards app and level events to eng::AppEvents once that is initialised. Awake either activates
 * it or starts initialisation, which reports back through InitCallback; text logged in between
 * waits in savedMessage.
 */
#include "game/analytics/tol_facebook_analytics.h"

#include "engine/analytics/app_events.h"
#include "engine/core/log.h"

namespace Tolvik::Scripts::Tolvalytics {
namespace {

void LogLevelEvent(const char* name, int level) { eng::AppEvents::LogAppEvent(name, 0.0f, {{"Level_number", level}}); }

}  // namespace

void TolFacebookAnalytics::Awake() {
  if (eng::AppEvents::IsInitialized())
    eng::AppEvents::ActivateApp();
  else
    eng::AppEvents::Init(&TolFacebookAnalytics::InitCallback);
}

void TolFacebookAnalytics::InitCallback() {
  if (!eng::AppEvents::IsInitialized()) {
    eng::Log("Failed to Initialize the Facebook SDK");
    return;
  }
  eng::AppEvents::ActivateApp();
  eng::Log("Facebook SDK - Initialized");
  // Sent after activation, then cleared so that another callback would not send it twice.
  if (!savedMessage.empty()) {
    eng::AppEvents::LogAppEvent(savedMessage);
    savedMessage.clear();
  }
}

// One text is held at most: a later call before initialisation replaces the earlier one.
void TolFacebookAnalytics::Log(const std::string& text) {
  if (eng::AppEvents::IsInitialized())
    eng::AppEvents::LogAppEvent(text);
  else
    savedMessage = text;
}

void TolFacebookAnalytics::LogStartLevelEvent(int level) { LogLevelEvent("Level_Start", level); }
void TolFacebookAnalytics::LogAchieveLevelEvent(int level) { LogLevelEvent("Level_Complete", level); }
void TolFacebookAnalytics::LogFailedLevelEvent(int level) { LogLevelEvent("Level_Fail", level); }

}  // namespace Tolvik::Scripts::Tolvalytics
