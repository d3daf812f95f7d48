/*
 * Initializes the progression analytics client, through which TolvalyticsManager sends its level
 * events.
 */
#include "game/analytics/tol_game_analytics.h"

#include "engine/analytics/progression_analytics.h"

namespace Tolvik::Scripts::Tolvalytics {

void TolGameAnalytics::Start() { eng::ProgressionAnalytics::Initialize(); }

}  // namespace Tolvik::Scripts::Tolvalytics
