// Claims a save folder for one running program: a second program on the same folder finds it
// taken and stays out, so two copies of the game never overwrite each other's progress.
#pragma once
#include <filesystem>

namespace eng {

class FolderLock {
 public:
  enum class State {
    Held,       // this program owns the folder until the lock goes
    Taken,      // another running program owns it
    Unlockable  // the folder cannot hold a lock file (read-only): nothing can be written there anyway
  };

  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }

 private:
  int fd_ = -1;
  State state_ = State::Unlockable;
};

}  // namespace eng
