/*
 * Records a flush as an entry of kind "flush" in the same list as the others, so its place among
 * the events can be checked.
 */
#include "engine/analytics/analytics_recorder.h"

namespace eng {

void AnalyticsRecorder::Flush(std::string_view client) {
  AnalyticsEntry flush;
  flush.client = std::string(client);
  flush.kind = "flush";
  entries_.push_back(std::move(flush));
}

std::vector<AnalyticsEntry> AnalyticsRecorder::Of(const std::string& client, const std::string& kind) const {
  std::vector<AnalyticsEntry> out;
  for (const AnalyticsEntry& e : entries_)
    if (e.client == client && e.kind == kind) out.push_back(e);
  return out;
}

}  // namespace eng
