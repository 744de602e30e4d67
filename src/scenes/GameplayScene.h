#pragma once

#include <memory>

namespace sv {

class Timeline;

// "gameplay": the star system of the selected world (planets from content, the sun), the
// astronaut at the first planet's spawn point, the camera rig, the touch surface under the
// interface panels, the input modes (planet view, pause, cutscene), screen manager, camera
// shake and the save system with its hooks. Registering replaces any earlier "gameplay"
// builder.
void RegisterGameplayScene();

// The opening cutscene's timeline from content, laid over the scene as it stands now (the
// spawn point is only known once the first planet is generated).
std::shared_ptr<Timeline> BuildOpeningTimeline();

}  // namespace sv
