#include "platform/storage/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sv {

#ifdef __EMSCRIPTEN__
void BrowserStorage::RequestSync() {
  EM_ASM({
    if (Module.svStorage) Module.svStorage.requestSync();
  });
}

bool BrowserStorage::synced() {
  return EM_ASM_INT({ return !Module.svStorage || Module.svStorage.idle() ? 1 : 0; }) != 0;
}
#else
void BrowserStorage::RequestSync() {}
bool BrowserStorage::synced() {
  return true;
}
#endif

}  // namespace sv
