#pragma once

#include <cstdint>
#include <filesystem>

namespace sv {

// The browser keeps the game's files in IndexedDB. The page mounts it at Root() and reads it
// in before the game starts (tools/web/pre.js); every change the game makes through Files is
// then copied back to IndexedDB with RequestSync. A copy starts once the current frame (or
// browser event) is over, takes the whole folder as it is then, and lands whole or not at
// all (tools/web/storage.js). Changes are numbered, so a caller can tell when the one it
// made is really kept: a save counts only then.
// Outside the browser the file is kept when its write returns: nothing to copy, every
// change is stored at once and every call is a no-op.
class BrowserStorage {
 public:
  static std::filesystem::path Root() { return "/persist"; }
  // Asks for everything changed so far to be copied; returns the number of this change.
  static uint64_t RequestSync();
  // The number of the last change asked for (0: none yet).
  static uint64_t LastChange();
  // IndexedDB has confirmed a copy that holds change `change`.
  static bool Stored(uint64_t change);
  // The copy that took `change` failed and none has stored it since (one is tried again).
  static bool Failed(uint64_t change);
  // No change is waiting to reach IndexedDB.
  static bool synced();
};

}  // namespace sv
