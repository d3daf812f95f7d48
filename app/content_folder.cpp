/*
 * Lists the possible content folders in order and picks the first that exists.
 */
#include "app/content_folder.h"

namespace app {

std::vector<std::filesystem::path> ContentCandidates(const std::filesystem::path& programFolder,
                                                     const std::filesystem::path& sourceAssets) {
  std::vector<std::filesystem::path> candidates;
  // With an empty program folder the joined path would start at "..", relative to the working
  // directory.
  if (!programFolder.empty())
    candidates.push_back((programFolder / ".." / "share" / "ink-titans" / "assets").lexically_normal());
  if (!sourceAssets.empty()) candidates.push_back(sourceAssets);
  return candidates;
}

std::filesystem::path FindContentFolder(const std::vector<std::filesystem::path>& candidates) {
  for (const auto& folder : candidates) {
    // With an error code, a failed lookup gives false instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return folder;
  }
  return {};
}

}  // namespace app
