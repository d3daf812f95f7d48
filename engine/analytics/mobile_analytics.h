// The mobile analytics client: named events with a parameter map, buffered until flushed.
#pragma once
#include <string>

#include "engine/analytics/analytics_entry.h"

namespace eng {

struct MobileAnalytics {
  static void LogEvent(const std::string& name, AnalyticsParams params = {});
  // Sends the buffered events now.
  static void Flush();
};

}  // namespace eng
