/*
 * Passes change numbers between the game and the page's Module.svStorage object, which does the
 * copying. RequestSync hands out a number that the caller can later give to Stored or Failed.
 */
#include "platform/storage/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sv {

#ifdef __EMSCRIPTEN__
// Numbers cross to JavaScript as doubles, exact up to 2^53. If the page has no storage object this
// returns 0, and Stored then reports true, so a caller does not wait forever.
uint64_t BrowserStorage::RequestSync() {
  return static_cast<uint64_t>(
      EM_ASM_DOUBLE({ return Module.svStorage ? Module.svStorage.request() : 0; }));
}

uint64_t BrowserStorage::LastChange() {
  return static_cast<uint64_t>(
      EM_ASM_DOUBLE({ return Module.svStorage ? Module.svStorage.changes : 0; }));
}

bool BrowserStorage::Stored(uint64_t change) {
  // A copy takes the whole folder, so a later one covers earlier changes: stored = 7 also confirms
  // change 5.
  return EM_ASM_INT({ return !Module.svStorage || Module.svStorage.stored >= $0 ? 1 : 0; },
                    static_cast<double>(change)) != 0;
}

bool BrowserStorage::Failed(uint64_t change) {
  // With stored = 4 and failedAt = 6, change 5 has failed; once a retry brings stored to 6, it no
  // longer counts as failed.
  return EM_ASM_INT(
             {
               var s = Module.svStorage;
               return s && s.stored < $0 && s.failedAt >= $0 ? 1 : 0;
             },
             static_cast<double>(change)) != 0;
}

bool BrowserStorage::synced() {
  return EM_ASM_INT({ return !Module.svStorage || Module.svStorage.idle() ? 1 : 0; }) != 0;
}
#else
uint64_t BrowserStorage::RequestSync() {
  return 0;
}
uint64_t BrowserStorage::LastChange() {
  return 0;
}
bool BrowserStorage::Stored(uint64_t) {
  return true;
}
bool BrowserStorage::Failed(uint64_t) {
  return false;
}
bool BrowserStorage::synced() {
  return true;
}
#endif

}  // namespace sv
