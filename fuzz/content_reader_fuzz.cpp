// Feeds the content reader one damaged file among the shipped content: the first byte picks which
// file the rest of the input replaces, so that names between files still resolve and every
// reader is reached. The reader must report, never crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "game/content/asset_files.h"
#include "game/content/content.h"

namespace {

const std::map<std::string, std::string>& Shipped() {
  static const std::map<std::string, std::string> files = [] {
    std::map<std::string, std::string> out;
    const std::filesystem::path root = std::filesystem::path(INK_SOURCE_DIR) / "assets";
    for (const std::string& file : Tolvik::Level::ListFolder(root))
      if (auto read = eng::ReadRegularFile(root / file, Tolvik::Level::kMaxContentFileBytes); read.bytes)
        out.emplace(file, *read.bytes);
    return out;
  }();
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::map<std::string, std::string> files = Shipped();
  auto target = files.begin();
  std::advance(target, data[0] % files.size());
  target->second.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  const Tolvik::Level::ContentResult result =
      Tolvik::Level::LoadContent(std::make_shared<const Tolvik::Level::MemoryAssets>("assets", std::move(files)));
  for (const Tolvik::Level::ContentProblem& p : result.problems)
    if (Describe(p).size() > 4096) __builtin_trap();  // a message must never carry the bad value whole
  return 0;
}
