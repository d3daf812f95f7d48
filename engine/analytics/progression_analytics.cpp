/*
 * Submits the initialise action and progression events to Analytics under the client
 * "progression". The flag set by Initialize is only for callers to query; AddProgressionEvent
 * works without it.
 */
#include "engine/analytics/progression_analytics.h"

#include "engine/analytics/analytics.h"

namespace eng {
namespace {
bool initialized = false;

void SubmitAction(const char* action) {
  AnalyticsEntry entry;
  entry.client = "progression";
  entry.kind = "action";
  entry.name = action;
  Analytics::Submit(std::move(entry));
}
}  // namespace

std::string_view ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
    case ProgressionStatus::Undefined: break;
  }
  // Reached for Undefined and for a value outside the enum, so the text is never empty and a
  // progression entry always carries a status, which the journal would leave out if empty.
  return "undefined";
}

void ProgressionAnalytics::Initialize() {
  SubmitAction("initialize");
  initialized = true;
}

bool ProgressionAnalytics::IsInitialized() { return initialized; }

void ProgressionAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& progression) {
  AnalyticsEntry entry;
  entry.client = "progression";
  entry.kind = "progression";
  entry.name = progression;
  entry.status = std::string(ToString(status));
  Analytics::Submit(std::move(entry));
}

void ProgressionAnalytics::ResetState() { initialized = false; }

}  // namespace eng
