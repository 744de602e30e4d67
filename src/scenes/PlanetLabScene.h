#pragma once

namespace sv {

// "planet-lab": the generator test panel around one planet the camera can orbit. Generate
// reruns the generation; Randomize draws new terrain settings and colours first.
void RegisterPlanetLabScene();

}  // namespace sv
