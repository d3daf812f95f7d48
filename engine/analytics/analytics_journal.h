// Journal backend: appends one JSON object per entry to a file, writes through on flush, and moves
// the file aside (to <name>.1.jsonl, replacing an older one) before it would pass its size limit.
#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/analytics/analytics.h"

namespace eng {

class AnalyticsJournal : public AnalyticsBackend {
 public:
  AnalyticsJournal(std::filesystem::path file, std::uintmax_t rotateBytes);
  ~AnalyticsJournal() override;
  AnalyticsJournal(const AnalyticsJournal&) = delete;
  AnalyticsJournal& operator=(const AnalyticsJournal&) = delete;

  void Append(const AnalyticsEntry& entry) override;
  void Flush(std::string_view client) override;

  const std::filesystem::path& file() const { return file_; }
  std::filesystem::path RotatedFile() const;
  // The JSON text of one entry, without the line break; wall time in ISO 8601 UTC.
  static std::string ToJsonLine(const AnalyticsEntry& entry, const std::string& wallTime);

 private:
  bool Open();
  void Rotate();

  std::filesystem::path file_;
  std::uintmax_t rotateBytes_;
  std::FILE* out_ = nullptr;
  std::uintmax_t size_ = 0;
  bool failed_ = false;  // an open failure is reported once and retried with each entry
};

}  // namespace eng
