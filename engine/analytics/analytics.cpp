/*
 * Routes the analytics of all clients to one backend held in a process-wide pointer. Submit and
 * Flush reach it through Backend, which opens the default journal when the pointer is empty.
 * UseJournal and UseRecorder replace the backend and destroy the previous one, so references to
 * that one must be dropped first.
 */
#include "engine/analytics/analytics.h"

#include <memory>

#include "engine/analytics/analytics_journal.h"
#include "engine/analytics/analytics_recorder.h"
#include "engine/analytics/app_events.h"
#include "engine/analytics/attribution_client.h"
#include "engine/analytics/progression_analytics.h"
#include "engine/platform/paths.h"
#include "engine/core/time.h"

namespace eng {
namespace {

std::unique_ptr<AnalyticsBackend>& Current() {
  static std::unique_ptr<AnalyticsBackend> backend;
  return backend;
}

}  // namespace

const AnalyticsValue* FindParam(const AnalyticsParams& params, const std::string& key) {
  for (const auto& [k, v] : params)
    if (k == key) return &v;
  // A missing key gives null; with duplicates the first match wins.
  return nullptr;
}

void Analytics::UseJournal(const std::filesystem::path& file, std::uintmax_t rotateBytes) {
  Current() = std::make_unique<AnalyticsJournal>(file, rotateBytes);
}

AnalyticsRecorder& Analytics::UseRecorder() {
  auto recorder = std::make_unique<AnalyticsRecorder>();
  // Taken before the move, and still valid after it because only ownership changes hands.
  AnalyticsRecorder& ref = *recorder;
  Current() = std::move(recorder);
  return ref;
}

void Analytics::Reset() {
  Current().reset();
  ProgressionAnalytics::ResetState();
  AppEvents::ResetState();
  AttributionClient::ResetState();
}

AnalyticsBackend& Analytics::Backend() {
  auto& backend = Current();
  if (!backend) backend = std::make_unique<AnalyticsJournal>(SaveFolder() / "analytics.jsonl", kJournalRotateBytes);
  return *backend;
}

void Analytics::Submit(AnalyticsEntry entry) {
  // Overwrites any game time the caller has set.
  entry.gameTime = Time::time;
  Backend().Append(entry);
}

void Analytics::Flush(std::string_view client) { Backend().Flush(client); }

}  // namespace eng
