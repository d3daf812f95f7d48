// The analytics host: the event layer, the client adapters and the level timer, on one object that
// lives for the whole run.
#include "engine/analytics/analytics.h"
#include "engine/core/game_object.h"
#include "game/analytics/dont_destroy_on_load.h"
#include "game/analytics/level_length_timer.h"
#include "game/analytics/tenjin_init.h"
#include "game/analytics/tol_apps_flyer.h"
#include "game/analytics/tol_facebook_analytics.h"
#include "game/analytics/tol_game_analytics.h"
#include "game/analytics/tolvalytics_manager.h"
#include "game/scene/scene_builders.h"

namespace Tolvik::Level {

namespace tv = Tolvik::Scripts::Tolvalytics;

// Takes the same parameters as the other scene builders but needs only the scene.
void BuildAnalytics(eng::Scene& scene, const Content&, SceneParts&) {
  eng::GameObject& host = scene.CreateObject("Tolvalytics");
  host.AddComponent<tv::DontDestroyOnLoad>();
  host.AddComponent<tv::TolvalyticsManager>();
  host.AddComponent<tv::TolGameAnalytics>();
  host.AddComponent<tv::TolFacebookAnalytics>();
  host.AddComponent<tv::TolAppsFlyer>();
  host.AddComponent<tv::TenjinInit>();
  host.AddComponent<tv::LevelLengthTimer>();
}

// These values are static, so they outlive the host object and the scene. Without this reset, a
// host built later in the same process would start with the previous run's timer value, saved
// message, init flag and instance. A new static in an analytics component needs its own line here.
void ResetAnalyticsStatics() {
  tv::TolvalyticsManager::ResetStatics();
  tv::LevelLengthTimer::Value = 0.0f;
  tv::TolFacebookAnalytics::savedMessage.clear();
  tv::TenjinInit::_isInit = false;
  tv::DontDestroyOnLoad::_instance.Reset();
  eng::Analytics::Reset();
}

}  // namespace Tolvik::Level
