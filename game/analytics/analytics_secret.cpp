/*
 * Looks up a key in the environment first, then in a file under the user's configuration folder,
 * and trims surrounding whitespace. The source text is filled in on failure too, so callers can
 * report where a key was sought.
 */
#include "game/analytics/analytics_secret.h"

#include <cstdlib>

#include "engine/platform/regular_file.h"

namespace Tolvik::Scripts::Tolvalytics {
namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::filesystem::path UserConfigFolder() {
  // An empty variable counts as unset here and for HOME; with neither, the path is relative to the
  // working directory.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "ink-titans";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".config" / "ink-titans";
  return std::filesystem::path(".config") / "ink-titans";
}

AnalyticsSecret ReadAnalyticsSecret(const char* environmentVariable, const std::string& keyFileName) {
  if (const char* fromEnvironment = std::getenv(environmentVariable); fromEnvironment && *fromEnvironment)
    return {Trimmed(fromEnvironment), std::string("environment variable ") + environmentVariable};
  const std::filesystem::path file = UserConfigFolder() / keyFileName;
  std::error_code ec;
  // The error_code overload does not throw on a failed lookup; that counts as no file, and source
  // then names both places.
  if (!std::filesystem::exists(file, ec)) return {{}, std::string(environmentVariable) + " or " + file.string()};
  // A key is a few dozen characters: a FIFO, a device or anything larger is not a key file.
  const eng::FileRead read = eng::ReadRegularFile(file, kMaxKeyFileBytes);
  if (!read.bytes) return {{}, file.string() + ", which " + read.error};
  return {Trimmed(*read.bytes), file.string()};
}

bool IsWellFormedAttributionKey(const std::string& key) {
  // Keys arrive trimmed, so a line break ending the key file does not count towards the 32.
  if (key.size() != 32) return false;
  for (char c : key)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

}  // namespace Tolvik::Scripts::Tolvalytics
