/*
 * Labels events and flushes with the client name "mobile" and passes them straight to Analytics,
 * keeping no state of its own.
 */
#include "engine/analytics/mobile_analytics.h"

#include <utility>

#include "engine/analytics/analytics.h"

namespace eng {

void MobileAnalytics::LogEvent(const std::string& name, AnalyticsParams params) {
  AnalyticsEntry entry;
  entry.client = "mobile";
  entry.kind = "event";
  entry.name = name;
  entry.params = std::move(params);
  Analytics::Submit(std::move(entry));
}

void MobileAnalytics::Flush() { Analytics::Flush("mobile"); }

}  // namespace eng
