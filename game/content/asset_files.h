// The one layer through which the game reads its content and sounds: a folder on disk today, a
// phone package's assets later. What the content holds comes from an index written when the game
// is built (one relative path a line, "content.index"), not from walking folders, because a
// package's assets cannot be walked. Every read takes only regular files up to a size cap.
#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/regular_file.h"

namespace Tolvik::Level {

inline constexpr size_t kMaxContentFileBytes = 16 * 1024 * 1024;
inline constexpr const char* kContentIndexName = "content.index";

class AssetFiles {
 public:
  virtual ~AssetFiles() = default;

  // Every file, relative to the content root, '/'-separated, sorted.
  const std::vector<std::string>& Files() const { return files_; }
  bool Contains(std::string_view relative) const;
  // The files directly inside `folder` ("titans") whose names end in `extension`, sorted.
  std::vector<std::string> FilesIn(std::string_view folder, std::string_view extension) const;
  // How a file is named in messages: the root joined with the relative path.
  std::string Name(std::string_view relative) const;
  const std::string& root() const { return root_; }

  // Reads one file of the index, text or binary alike. A file the index does not hold is refused.
  eng::FileRead Read(const std::string& relative) const;

 protected:
  AssetFiles(std::string root, std::vector<std::string> files);
  virtual eng::FileRead ReadIndexed(const std::string& relative) const = 0;

 private:
  std::string root_;
  std::vector<std::string> files_;
};

// Content in a folder. Its list is the folder's own content.index (an installed game), else the
// index the build wrote for the shipped folder, else -- for small development folders such as
// the tests' -- the folder's files as they are on disk.
class FolderAssets : public AssetFiles {
 public:
  explicit FolderAssets(const std::filesystem::path& folder);

  const std::filesystem::path& folder() const { return folder_; }
  // The index file the list came from; empty when the folder itself was listed.
  const std::filesystem::path& indexFile() const { return indexFile_; }
  // Why the index could not be read; empty when it was (or none was needed).
  const std::string& indexError() const { return indexError_; }
  // Files on disk under the folder that the index does not hold: a file a level designer added
  // since the last build. Walks the folder, so it is for the content check, never the game.
  std::vector<std::string> FilesNotIndexed() const;

 private:
  FolderAssets(const std::filesystem::path& folder, const std::filesystem::path& indexFile, std::string error);
  eng::FileRead ReadIndexed(const std::string& relative) const override;

  std::filesystem::path folder_;
  std::filesystem::path indexFile_;
  std::string indexError_;
};

// Content held in memory, keyed by relative path: for fuzzing and mutating the reader's input.
class MemoryAssets : public AssetFiles {
 public:
  MemoryAssets(std::string root, std::map<std::string, std::string> files);

 private:
  static std::vector<std::string> Keys(const std::map<std::string, std::string>& files);
  eng::FileRead ReadIndexed(const std::string& relative) const override;
  std::map<std::string, std::string> files_;
};

// The index's text form and back. Reading skips empty lines and any path that would leave the root.
std::string IndexText(const std::vector<std::string>& files);
std::vector<std::string> ParseIndex(std::string_view text);

// Every file under `folder`, relative and sorted, without following links to folders and at a
// bounded depth: how a development folder is listed and how the check finds unindexed files.
std::vector<std::string> ListFolder(const std::filesystem::path& folder);

}  // namespace Tolvik::Level
