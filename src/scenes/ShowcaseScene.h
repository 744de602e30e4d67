#pragma once

#include <memory>

namespace sv {

class Mesh;

// "showcase": one picture that exercises the whole seen-and-touched stack: a lit low-poly
// planet, clouds, lines, particles, the interface's widget panel, and the orbit camera
// steered by drags, pinches and the wheel.
void RegisterShowcaseScene();

// A subdivided icosphere of radius `radius` with hills from fixed-seed noise and one
// colour per face; 20 * 4^subdivisions triangles, vertices unshared so faces shade flat.
std::shared_ptr<Mesh> BuildShowcasePlanetMesh(int subdivisions, float radius);

}  // namespace sv
