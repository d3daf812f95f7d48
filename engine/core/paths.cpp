/*
 * Works out the save folder afresh on each call, from the override first, then the environment,
 * then the working directory; it creates no directory.
 */
#include "engine/core/paths.h"

#include <cstdlib>

namespace eng {

namespace {
std::filesystem::path g_saveFolder;
}

std::filesystem::path SaveFolder() {
  if (!g_saveFolder.empty()) return g_saveFolder;
  // A variable set to an empty string counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "ink-titans";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "ink-titans";
  return std::filesystem::current_path() / "ink-titans-data";
}

void SetSaveFolder(const std::filesystem::path& folder) { g_saveFolder = folder; }

}  // namespace eng
