/*
 * Reads the developer key once in Awake, keeping its value but not its source.
 */
#include "game/analytics/tol_apps_flyer.h"

#include "game/analytics/analytics_secret.h"

namespace Tolvik::Scripts::Tolvalytics {

void TolAppsFlyer::Awake() { devKey_ = ReadAnalyticsSecret(kDevKeyVariable, kDevKeyFile).value; }

}  // namespace Tolvik::Scripts::Tolvalytics
