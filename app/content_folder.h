// Where the game finds its content when --assets is not given.
#pragma once
#include <filesystem>
#include <vector>

namespace app {

// The folders tried in order: ../share/ink-titans/assets from the program's own folder (an
// installed game), then the source tree's assets (a development build).
std::vector<std::filesystem::path> ContentCandidates(const std::filesystem::path& programFolder,
                                                     const std::filesystem::path& sourceAssets);

// The first candidate that is a folder; empty when none is.
std::filesystem::path FindContentFolder(const std::vector<std::filesystem::path>& candidates);

}  // namespace app
