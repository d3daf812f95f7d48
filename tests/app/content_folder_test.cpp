#include "app/content_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace app {
namespace {

namespace fs = std::filesystem;

// An installed game reads the content installed next to it, a development build the source tree's.
TEST(ContentFolder, InstalledContentFirstThenTheSourceTree) {
  const fs::path root = fs::temp_directory_path() / "ink-content-folder-test";
  fs::remove_all(root);
  const fs::path installed = root / "prefix" / "share" / "ink-titans" / "assets";
  const fs::path source = root / "source" / "assets";
  const auto candidates = ContentCandidates(root / "prefix" / "bin", source);
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0], installed);
  EXPECT_EQ(candidates[1], source);

  EXPECT_TRUE(FindContentFolder(candidates).empty());
  fs::create_directories(source);
  EXPECT_EQ(FindContentFolder(candidates), source);
  fs::create_directories(installed);
  EXPECT_EQ(FindContentFolder(candidates), installed);

  // A platform that cannot name the program's folder still finds the source tree.
  EXPECT_EQ(ContentCandidates({}, source), std::vector<fs::path>{source});
  fs::remove_all(root);
}

}  // namespace
}  // namespace app
