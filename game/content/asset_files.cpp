/*
 * Settles which relative paths make up the content and hands out their bytes. The base class sorts
 * the path list once and answers lookups by binary search; Read checks a path against that list
 * before it calls the subclass's ReadIndexed. FolderAssets takes its list from an index file or a
 * walk of the folder, MemoryAssets from the keys of its map. The list is fixed at construction, so
 * a file added to the folder later is refused until a new object is built.
 */
#include "game/content/asset_files.h"

#include <algorithm>

namespace Tolvik::Level {

namespace fs = std::filesystem;

namespace {

// Entries directly in the listed folder have depth 0 and a folder at depth 8 is not entered, so a
// file may have at most eight folders above it.
constexpr int kMaxFolderDepth = 8;
constexpr size_t kMaxListedFiles = 10000;

// A relative path that stays inside the root: no absolute path, no "..", no empty part.
bool IsInsideRoot(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  size_t start = 0;
  // For "a/b" the parts are "a" and "b"; "a//b" fails on the empty middle part.
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// The index the build writes for the shipped content folder, when `folder` is that folder.
fs::path BuiltIndexFor(const fs::path& folder) {
#if defined(INK_SHIPPED_ASSETS) && defined(INK_SHIPPED_INDEX)
  std::error_code ec;
  // Compares what the paths refer to on disk, so another spelling of the same folder still
  // matches. With the error code, a missing folder counts as no match instead of throwing.
  if (fs::equivalent(folder, fs::path(INK_SHIPPED_ASSETS), ec)) return INK_SHIPPED_INDEX;
#else
  (void)folder;
#endif
  return {};
}

fs::path IndexFileOf(const fs::path& folder) {
  std::error_code ec;
  // An index inside the folder wins over the one the build wrote.
  if (fs::exists(folder / kContentIndexName, ec)) return folder / kContentIndexName;
  return BuiltIndexFor(folder);
}

std::vector<std::string> FilesOf(const fs::path& folder, const fs::path& indexFile, std::string& error) {
  // An index that exists but cannot be read gives an empty list and an error; it does not fall
  // back to walking the folder.
  if (indexFile.empty()) return ListFolder(folder);
  const eng::FileRead index = eng::ReadRegularFile(indexFile, kMaxContentFileBytes);
  if (!index.bytes) {
    error = index.error;
    return {};
  }
  return ParseIndex(*index.bytes);
}

}  // namespace

AssetFiles::AssetFiles(std::string root, std::vector<std::string> files) : root_(std::move(root)), files_(std::move(files)) {
  // ParseIndex keeps the file's order and repeats. Sorting must come first: unique drops adjacent
  // duplicates, and the lookups below search by halves.
  std::sort(files_.begin(), files_.end());
  files_.erase(std::unique(files_.begin(), files_.end()), files_.end());
}

bool AssetFiles::Contains(std::string_view relative) const {
  return std::binary_search(files_.begin(), files_.end(), relative, std::less<>{});
}

std::vector<std::string> AssetFiles::FilesIn(std::string_view folder, std::string_view extension) const {
  // The slash keeps "titans" from also matching "titans2/a.json".
  const std::string prefix = std::string(folder) + "/";
  std::vector<std::string> out;
  // In sorted order the paths that share a prefix stand together, so the scan starts at the first
  // and stops at the first that differs.
  for (auto it = std::lower_bound(files_.begin(), files_.end(), prefix); it != files_.end() && it->starts_with(prefix); ++it) {
    const std::string_view name = std::string_view(*it).substr(prefix.size());
    // Skips files in deeper folders, and a file whose whole name is the extension.
    if (name.find('/') == std::string_view::npos && name.size() > extension.size() && name.ends_with(extension))
      out.push_back(*it);
  }
  return out;
}

std::string AssetFiles::Name(std::string_view relative) const {
  if (root_.empty()) return std::string(relative);
  return root_ + (root_.back() == '/' ? "" : "/") + std::string(relative);
}

eng::FileRead AssetFiles::Read(const std::string& relative) const {
  if (!Contains(relative)) return {std::nullopt, "cannot be read (not in the content)"};
  return ReadIndexed(relative);
}

FolderAssets::FolderAssets(const fs::path& folder) : FolderAssets(folder, IndexFileOf(folder), {}) {}

// FilesOf fills the by-value `error` while the base is being built, before indexError_ exists; the
// body then moves it into the member.
FolderAssets::FolderAssets(const fs::path& folder, const fs::path& indexFile, std::string error)
    : AssetFiles(folder.generic_string(), FilesOf(folder, indexFile, error)), folder_(folder), indexFile_(indexFile) {
  indexError_ = std::move(error);
}

std::vector<std::string> FolderAssets::FilesNotIndexed() const {
  std::vector<std::string> out;
  for (std::string& file : ListFolder(folder_))
    if (file != kContentIndexName && !Contains(file)) out.push_back(std::move(file));
  return out;
}

eng::FileRead FolderAssets::ReadIndexed(const std::string& relative) const {
  return eng::ReadRegularFile(folder_ / relative, kMaxContentFileBytes);
}

// The base is built before the files_ member, so Keys reads the map before it is moved from.
MemoryAssets::MemoryAssets(std::string root, std::map<std::string, std::string> files)
    : AssetFiles(std::move(root), Keys(files)), files_(std::move(files)) {}

std::vector<std::string> MemoryAssets::Keys(const std::map<std::string, std::string>& files) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : files) keys.push_back(key);
  return keys;
}

eng::FileRead MemoryAssets::ReadIndexed(const std::string& relative) const {
  // Needs no test for a missing key: Read has already found the path in a list made from these
  // same keys.
  const auto it = files_.find(relative);
  if (it->second.size() > kMaxContentFileBytes) return {std::nullopt, "is larger than 16 MB"};
  return {it->second, {}};
}

std::string IndexText(const std::vector<std::string>& files) {
  std::string text;
  for (const std::string& f : files) text += f + "\n";
  return text;
}

std::vector<std::string> ParseIndex(std::string_view text) {
  std::vector<std::string> files;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line may lack its newline.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (IsInsideRoot(line)) files.emplace_back(line);
    start = end + 1;
  }
  return files;
}

std::vector<std::string> ListFolder(const fs::path& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  // A failed open or step sets ec and ends the walk, leaving the files found so far.
  for (; !ec && it != fs::recursive_directory_iterator() && files.size() < kMaxListedFiles; it.increment(ec)) {
    // A link is listed as a file and never entered, so a link loop cannot trap the walk; reading
    // it later names what is wrong with it.
    std::error_code typeError;
    const bool isLink = it->is_symlink(typeError);
    if (!isLink && it->is_directory(typeError)) {
      if (it.depth() >= kMaxFolderDepth) it.disable_recursion_pending();
      continue;
    }
    // Works on the path text alone, so a link keeps its own name rather than its target's.
    files.push_back(it->path().lexically_relative(folder).generic_string());
  }
  // The order of a directory walk is unspecified; sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace Tolvik::Level
