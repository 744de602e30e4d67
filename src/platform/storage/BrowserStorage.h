#pragma once

#include <filesystem>

namespace sv {

// The browser keeps the game's files in IndexedDB. The page mounts it at Root() and reads it
// in before the game starts (tools/web/pre.js); every change the game makes through Files is
// then copied back to IndexedDB with RequestSync. Copies are asynchronous and coalesced: one
// runs at a time, and changes made while it runs are taken by one more copy after it.
// Outside the browser there is nothing to copy and every call is a no-op.
class BrowserStorage {
 public:
  static std::filesystem::path Root() { return "/persist"; }
  static void RequestSync();
  // No change is waiting to reach IndexedDB.
  static bool synced();
};

}  // namespace sv
