#pragma once

#include <memory>

namespace sv {

struct PlanetDef;
class GameObject;
class Material;
class Transform;

// The scene object of one planet, from its content: a Planet and a PlanetGenerator with the
// configured values, the planet's material, and its spawn point marker as a child on the
// surface. The object is already scaled by the radius, as generation leaves it. Weather and
// resource spawner are added by their own builders; nothing is generated yet.
GameObject* CreatePlanetObject(const PlanetDef& def, std::shared_ptr<Material> material = nullptr,
                               Transform* parent = nullptr);

}  // namespace sv
