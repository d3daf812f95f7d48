// Reads a whole file only when it is a regular file no larger than a cap: a FIFO, a device or a
// link to one (/dev/zero) is refused at once instead of hanging or reading without end.
#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

struct FileRead {
  std::optional<std::string> bytes;  // the content, when it could be read
  std::string error;                 // otherwise why not, e.g. "is not a regular file (a FIFO)"
};

FileRead ReadRegularFile(const std::filesystem::path& file, size_t maxBytes);

}  // namespace eng
