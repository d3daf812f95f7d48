#include "engine/platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {
namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

std::string Bytes(size_t n) {
  if (n >= 1024 * 1024 && n % (1024 * 1024) == 0) return std::to_string(n / (1024 * 1024)) + " MB";
  if (n >= 1024 && n % 1024 == 0) return std::to_string(n / 1024) + " KB";
  return std::to_string(n) + " bytes";
}

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& file, size_t maxBytes) {
  // Non-blocking, so that opening a FIFO with no writer returns at once; the type is then checked
  // on the open descriptor, which also covers links and a file swapped after a check by name.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {std::nullopt, std::string("cannot be read (") + std::strerror(errno) + ")"};
  struct stat info {};
  FileRead result;
  if (::fstat(fd, &info) != 0) {
    result.error = std::string("cannot be read (") + std::strerror(errno) + ")";
  } else if (!S_ISREG(info.st_mode)) {
    result.error = std::string("is not a regular file (") + KindOf(info.st_mode) + ")";
  } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    result.error = "is larger than " + Bytes(maxBytes) + " (" + std::to_string(info.st_size) + " bytes)";
  } else {
    // Read until the end, but never past the cap: a file that grows while it is read is refused too.
    std::string bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) result.error = std::string("cannot be read (") + std::strerror(errno) + ")";
      if (n <= 0) break;
      if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
        result.error = "is larger than " + Bytes(maxBytes);
        break;
      }
      bytes.append(chunk, static_cast<size_t>(n));
    }
    if (result.error.empty()) result.bytes = std::move(bytes);
  }
  ::close(fd);
  return result;
}

}  // namespace eng
