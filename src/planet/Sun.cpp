/*
 * Tracks the latest awakened sun; destroying an older one changes nothing.
 */
#include "planet/Sun.h"

namespace sv {

void Sun::Awake() {
  Instance = this;
}

void Sun::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace sv
