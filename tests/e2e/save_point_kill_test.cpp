// A win's save point killed at every one of its file writes: in a child process the claim button is
// pressed with the store on a file layer that kills the process just before its n-th write, for
// every n until a run gets through. Whatever is stored after each kill is the level counter and the
// balance from before the win, or both from after it: never one without the other.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/nav/nav_mesh.h"
#include "game/state/static_manager.h"
#include "game/ui/win_screen.h"
#include "tests/game/game_fixture.h"

namespace {

using eng::Settings;
using Tolvik::UI::WinScreen;
using Tolvik::Utils::PlayerDataFromJson;
using Tolvik::Utils::StaticManager;

// SQLite's own file layer with a trip wire on every write, truncate and sync.
namespace tripwire {

sqlite3_vfs* real = nullptr;
sqlite3_vfs vfs{};
long writes = 0;
long killAt = 0;  // 0: not armed

struct File {
  sqlite3_file base;
  sqlite3_file* inner;
};
sqlite3_file* Inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }

void Trip() {
  if (killAt > 0 && ++writes == killAt) ::kill(::getpid(), SIGKILL);
}

int Close(sqlite3_file* f) { return Inner(f)->pMethods->xClose(Inner(f)); }
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 at) { return Inner(f)->pMethods->xRead(Inner(f), b, n, at); }
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
  Trip();
  return Inner(f)->pMethods->xWrite(Inner(f), b, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  Trip();
  return Inner(f)->pMethods->xTruncate(Inner(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  Trip();
  return Inner(f)->pMethods->xSync(Inner(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Inner(f)->pMethods->xFileSize(Inner(f), size); }
int Lock(sqlite3_file* f, int l) { return Inner(f)->pMethods->xLock(Inner(f), l); }
int Unlock(sqlite3_file* f, int l) { return Inner(f)->pMethods->xUnlock(Inner(f), l); }
int Reserved(sqlite3_file* f, int* out) { return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out); }
int Control(sqlite3_file* f, int op, void* arg) { return Inner(f)->pMethods->xFileControl(Inner(f), op, arg); }
int Sector(sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); }
int Device(sqlite3_file* f) { return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Inner(f)->pMethods->xShmMap(Inner(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); }
int ShmUnmap(sqlite3_file* f, int del) { return Inner(f)->pMethods->xShmUnmap(Inner(f), del); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return Inner(f)->pMethods->xFetch(Inner(f), at, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Inner(f)->pMethods->xUnfetch(Inner(f), at, p); }

const sqlite3_io_methods methods = {3,        Close,    Read,   Write,  Truncate, Sync,     FileSize,
                                    Lock,     Unlock,   Reserved, Control, Sector, Device, ShmMap,
                                    ShmLock,  ShmBarrier, ShmUnmap, Fetch, Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<File*>(f);
  file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
  const int rc = real->xOpen(real, name, file->inner, flags, outFlags);
  file->base.pMethods = file->inner->pMethods ? &methods : nullptr;
  return rc;
}

// Makes the trip-wire layer the default for every database opened from now on.
void Install() {
  real = sqlite3_vfs_find(nullptr);
  vfs = *real;
  vfs.pNext = nullptr;
  vfs.zName = "tripwire";
  vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
  vfs.xOpen = Open;
  sqlite3_vfs_register(&vfs, 1);
}

}  // namespace tripwire

class SavePointKill : public GameFixture {};

TEST_F(SavePointKill, AKillAtAnyWriteOfAWinsSaveKeepsTheLevelAndItsMoneyTogether) {
  Build();
  StepSeconds(1.0f);
  StaticManager::AddMoney(100);
  ASSERT_TRUE(StaticManager::SavePlayerData());
  const std::pair<int, int> before{StaticManager::levelID, StaticManager::instance->playerData.money()};
  const std::pair<int, int> after{before.first + 1, before.second + WinScreen::kWinReward};

  auto* win = dynamic_cast<WinScreen*>(parts.winScreen.Get());
  ++StaticManager::levelID;  // as the battle does when the last titan is gone
  win->ShowWindow();
  StepSeconds(win->showDelay + 2 * win->fadeTime + 1.3f);
  ASSERT_TRUE(win->claimButton->interactable);

  // A fork copies only this thread: the surroundings' surfaces are built first, so that no child
  // starts with the builder thread's lock or a half-built surface it would wait on for ever.
  scene->GetService<eng::NavMesh>().FinishPreparing();

  // The store as it stands at the claim, closed cleanly, is where every child starts from.
  const std::filesystem::path file = tempDir / "save" / "settings.db", pristine = tempDir / "pristine.db";
  Settings::Close();
  std::filesystem::copy_file(file, pristine);

  auto stored = [&] {
    EXPECT_TRUE(Settings::Open(file));
    const auto record = PlayerDataFromJson(Settings::GetString(StaticManager::kPlayerKey));
    const std::pair<int, int> pair{Settings::GetInt(StaticManager::kLevelKey, -1), record ? record->money() : -1};
    Settings::Close();
    return pair;
  };

  int killsBefore = 0, killsAfter = 0;
  bool finished = false;
  for (long n = 1; n <= 200 && !finished; ++n) {
    std::filesystem::copy_file(pristine, file, std::filesystem::copy_options::overwrite_existing);
    for (const char* extra : {"-wal", "-shm"}) std::filesystem::remove(file.string() + extra);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::alarm(60);  // a child that hangs ends, and fails the test, instead of stalling it
      tripwire::Install();
      if (!Settings::Open(file)) ::_exit(3);
      tripwire::killAt = n;
      ClickButton(*win->claimButton);
      Step(5);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::pair<int, int> now = stored();
    if (WIFEXITED(status)) {
      ASSERT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(now, after) << "a save point that runs through stores the win";
      finished = true;
    } else {
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
          << "the child stopped at write " << n << " with status " << status << " instead of being killed there";
      EXPECT_TRUE(now == before || now == after)
          << "killed before write " << n << ": level " << now.first << " with balance " << now.second;
      (now == before ? killsBefore : killsAfter) += 1;
    }
  }
  EXPECT_TRUE(finished);
  EXPECT_GE(killsBefore, 1);  // the trip wire did meet the save itself
  EXPECT_GE(killsAfter, 1);
}

}  // namespace
