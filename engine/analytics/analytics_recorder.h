// Recording backend for tests: keeps every entry and flush in order, and lets a test decide how
// client initialisations end.
#pragma once
#include <string>
#include <vector>

#include "engine/analytics/analytics.h"

namespace eng {

class AnalyticsRecorder : public AnalyticsBackend {
 public:
  void Append(const AnalyticsEntry& entry) override { entries_.push_back(entry); }
  void Flush(std::string_view client) override;

  // Every entry, flushes included (kind "flush", client set).
  const std::vector<AnalyticsEntry>& entries() const { return entries_; }
  // The entries of one client and kind, in order.
  std::vector<AnalyticsEntry> Of(const std::string& client, const std::string& kind) const;
  void Clear() { entries_.clear(); }

  // How client initialisations end: at once, failed at once, or pending until the test finishes
  // them (AppEvents::FinishInit).
  InitOutcome initOutcome = InitOutcome::Succeed;
  InitOutcome InitOutcomeFor(std::string_view) override { return initOutcome; }

 private:
  std::vector<AnalyticsEntry> entries_;
};

}  // namespace eng
