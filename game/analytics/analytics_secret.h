// Keys of the analytics services are settings, never code: each is read from an environment
// variable or, failing that, from a key file in the user's configuration folder. The value is
// never logged; messages name only where it was looked for.
#pragma once
#include <filesystem>
#include <string>

namespace Tolvik::Scripts::Tolvalytics {

struct AnalyticsSecret {
  std::string value;   // empty when not set
  std::string source;  // the variable or file it came from, for messages
};

// A key file is read only when it is a regular file of at most this size.
inline constexpr size_t kMaxKeyFileBytes = 1024;

// $XDG_CONFIG_HOME/ink-titans, else ~/.config/ink-titans.
std::filesystem::path UserConfigFolder();
AnalyticsSecret ReadAnalyticsSecret(const char* environmentVariable, const std::string& keyFileName);

// The attribution service issues keys of 32 upper-case letters and digits.
bool IsWellFormedAttributionKey(const std::string& key);

}  // namespace Tolvik::Scripts::Tolvalytics
