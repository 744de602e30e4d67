#pragma once

#include "persistence/WorldSelector.h"

namespace sv {

// "menu": the front door (main screen, world list, world settings, settings, suit colours,
// what's new, new version), over a turning planet, the astronaut and the stars. Also
// registers a minimal "gameplay" scene when no one else has, so play leads somewhere.
void RegisterMenuScene();

// The menu unit ids the scene's buttons open.
enum MenuUnitId { kMainUnit = 0, kWorldListUnit = 1, kWorldSettingsUnit = 2, kSettingsUnit = 3,
                  kSkinUnit = 4 };

// The next menu scene enters this world through the loading sequence as soon as it runs
// (the --play command line).
void PlayWorldOnStart(const WorldSelector::Config& world);

}  // namespace sv
