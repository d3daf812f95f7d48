// Where the game keeps its files: the save folder (settings, analytics journal, log).
#pragma once
#include <filesystem>

namespace eng {

// --save-dir when given, else $XDG_DATA_HOME/ink-titans, else ~/.local/share/ink-titans.
std::filesystem::path SaveFolder();
void SetSaveFolder(const std::filesystem::path& folder);

}  // namespace eng
