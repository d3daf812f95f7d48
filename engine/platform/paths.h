// Where the game keeps its files: the save folder (settings, analytics journal), the log's folder, and the
// folder of the running program, next to which an installed game keeps its content.
#pragma once
#include <filesystem>

namespace eng {

// --save-dir when given, else $XDG_DATA_HOME/ink-titans, else ~/.local/share/ink-titans, else the
// platform's own folder for the app's data (a phone's internal storage), else ink-titans-data in
// the working directory.
std::filesystem::path SaveFolder();
void SetSaveFolder(const std::filesystem::path& folder);

// The folder of the log: the save folder when one was set (a run's files stay together), else
// $XDG_STATE_HOME/ink-titans, else ~/.local/state/ink-titans, else the save folder.
std::filesystem::path LogFolder();

// The folder holding the running program; empty where the platform cannot tell.
std::filesystem::path ProgramFolder();

}  // namespace eng
