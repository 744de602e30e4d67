#pragma once

namespace sv {

// Class-wide instance slots. Each component keeps its own `static inline T* Instance` and picks
// its rule; these helpers only remove the repetition.

// "The first one stays": claims an empty slot; false when another instance holds it (the
// caller then removes its own object).
template <class T>
bool ClaimFirstInstance(T*& slot, T* self) {
  if (slot && slot != self) return false;
  slot = self;
  return true;
}

// "The newest one wins".
template <class T>
void ClaimNewestInstance(T*& slot, T* self) {
  slot = self;
}

// Clears the slot if it still names `self`.
template <class T>
void ReleaseInstance(T*& slot, const T* self) {
  if (slot == self) slot = nullptr;
}

}  // namespace sv
