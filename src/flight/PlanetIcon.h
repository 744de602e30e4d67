#pragma once

#include <memory>

namespace sv {

class Planet;
struct Sprite;

// A planet's picture for the flight screen, drawn from the planet itself: its generated
// surface with its own material, by the icon renderer. Null while the planet has no surface
// yet (it is still generating); the caller asks again later.
std::shared_ptr<Sprite> RenderPlanetIcon(const Planet& planet);

}  // namespace sv
