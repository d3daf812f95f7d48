/*
 * Picks each folder by trying sources in order and taking the first usable one, recomputed on each
 * call unless a save folder has been set, which overrides both lookups.
 */
#include "engine/platform/paths.h"

#include <SDL.h>

#include <cstdlib>

namespace eng {

namespace {

// Empty means not set, so setting an empty path brings back the environment lookup.
std::filesystem::path g_saveFolder;

// Takes an SDL-allocated path and frees it.
std::filesystem::path TakeSdlPath(char* path) {
  // SDL returns null on failure; the empty path lets SaveFolder fall through.
  if (!path) return {};
  std::filesystem::path result(path);
  SDL_free(path);
  return result;
}

}  // namespace

std::filesystem::path SaveFolder() {
  if (!g_saveFolder.empty()) return g_saveFolder;
  // An empty variable counts as unset; otherwise the result would be the relative path
  // "ink-titans".
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "ink-titans";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "ink-titans";
  if (auto pref = TakeSdlPath(SDL_GetPrefPath("Ink Titans", "ink-titans")); !pref.empty()) return pref;
  return std::filesystem::current_path() / "ink-titans-data";
}

void SetSaveFolder(const std::filesystem::path& folder) { g_saveFolder = folder; }

std::filesystem::path LogFolder() {
  if (!g_saveFolder.empty()) return g_saveFolder;
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "ink-titans";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "state" / "ink-titans";
  // Without HOME, XDG_DATA_HOME=/d still gives /d/ink-titans here.
  return SaveFolder();
}

std::filesystem::path ProgramFolder() { return TakeSdlPath(SDL_GetBasePath()); }

}  // namespace eng
