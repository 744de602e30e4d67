#pragma once

namespace sv {

// "defence-drill": the gameplay scene (started on its own, no world saved) with a fight
// staged round the astronaut once the opening is over, for scripted sessions and manual
// checks. First a worm that keeps chasing until the astronaut dies, while it carries stacks
// of 1, 2 and 7; after the respawn, an empty battery wired to a turret with a red sphere
// beside it, a beacon and a supply crate. Each step is a log line starting "Drill:".
void RegisterDefenceDrillScene();

}  // namespace sv
