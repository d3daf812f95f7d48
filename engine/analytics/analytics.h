// The analytics backend all clients report to: by default the journal (analytics.jsonl in the save
// folder, opened on first use); tests switch to the recorder. Clients call Submit and Flush.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/analytics/analytics_entry.h"

namespace eng {

class AnalyticsRecorder;

class AnalyticsBackend {
 public:
  virtual ~AnalyticsBackend() = default;
  virtual void Append(const AnalyticsEntry& entry) = 0;
  // Asks the backend to send what a client has buffered now.
  virtual void Flush(std::string_view client) = 0;

  // How a client's asynchronous initialisation ends; the journal has nothing to wait for.
  enum class InitOutcome { Succeed, Fail, Pending };
  virtual InitOutcome InitOutcomeFor(std::string_view /*client*/) { return InitOutcome::Succeed; }
};

inline constexpr std::uintmax_t kJournalRotateBytes = 5u * 1024u * 1024u;

struct Analytics {
  // Journal at `file`; it rotates once it would grow past `rotateBytes`.
  static void UseJournal(const std::filesystem::path& file, std::uintmax_t rotateBytes = kJournalRotateBytes);
  // Records everything in memory; the returned recorder lives until the next Use* or Reset.
  static AnalyticsRecorder& UseRecorder();
  // Back to the default journal and every client uninitialised.
  static void Reset();

  static void Submit(AnalyticsEntry entry);
  static void Flush(std::string_view client);
  static AnalyticsBackend& Backend();
};

}  // namespace eng
