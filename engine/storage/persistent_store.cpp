#include "engine/storage/persistent_store.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng::persistent_store {

#ifdef __EMSCRIPTEN__
// The page side is persistent_folder.js: it mounts the folder on IndexedDB before the program
// starts and copies it back after each request, one copy at a time.
bool Refused() {
  return EM_ASM_INT({ return Module.inkStorage && Module.inkStorage.refused ? 1 : 0; }) != 0;
}

bool WriteThrough() {
  return EM_ASM_INT({
    var store = Module.inkStorage;
    if (!store) return 1;
    var failed = store.failed;
    store.sync();
    return failed ? 0 : 1;
  }) != 0;
}
#else
bool Refused() { return false; }
bool WriteThrough() { return true; }
#endif

}  // namespace eng::persistent_store
