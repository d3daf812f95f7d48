#include "engine/platform/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace eng {
namespace {

// Sets or clears an environment variable for one test and puts it back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Saves stay where earlier versions of the game put them; the platform's own folder (a phone's
// app storage) is only the fallback for when the desktop has no user folders at all.
TEST(SaveFolder, XdgFoldersComeBeforeThePlatformsOwn) {
  const struct {
    const char* xdg;
    const char* home;
    std::filesystem::path expected;
  } cases[] = {
      {"/tmp/xdg", "/tmp/home", "/tmp/xdg/ink-titans"},
      {nullptr, "/tmp/home", "/tmp/home/.local/share/ink-titans"},
      {"", "/tmp/home", "/tmp/home/.local/share/ink-titans"},
      // A desktop without either: SDL has no folder to offer either, so the working directory.
      {nullptr, nullptr, std::filesystem::current_path() / "ink-titans-data"},
  };
  for (const auto& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(SaveFolder(), c.expected) << (c.xdg ? c.xdg : "(no XDG_DATA_HOME)");
  }
  SetSaveFolder("/tmp/chosen");
  EXPECT_EQ(SaveFolder(), "/tmp/chosen");
  SetSaveFolder({});
}

// The log is state, not data: it goes under the XDG state folder, apart from the saves, unless the
// run was given a save folder of its own.
TEST(LogFolder, XdgStateFolderUnlessASaveFolderIsGiven) {
  const struct {
    const char* state;
    const char* home;
    std::filesystem::path expected;
  } cases[] = {
      {"/tmp/state", "/tmp/home", "/tmp/state/ink-titans"},
      {nullptr, "/tmp/home", "/tmp/home/.local/state/ink-titans"},
      {"", "/tmp/home", "/tmp/home/.local/state/ink-titans"},
      {nullptr, nullptr, std::filesystem::current_path() / "ink-titans-data"},
  };
  ScopedEnv data("XDG_DATA_HOME", nullptr);
  for (const auto& c : cases) {
    ScopedEnv state("XDG_STATE_HOME", c.state);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(LogFolder(), c.expected) << (c.state ? c.state : "(no XDG_STATE_HOME)");
  }
  ScopedEnv state("XDG_STATE_HOME", "/tmp/state");
  SetSaveFolder("/tmp/chosen");
  EXPECT_EQ(LogFolder(), "/tmp/chosen");
  SetSaveFolder({});
}

}  // namespace
}  // namespace eng
