/*
 * Builds a planet's scene object from its definition: Planet and PlanetGenerator pointing at each
 * other, and a spawn point as child. The object is activated only after all of this is wired.
 */
#include "planet/PlanetObject.h"

#include "content/PlanetDef.h"
#include "planet/Planet.h"
#include "planet/PlanetContent.h"
#include "planet/PlanetGenerator.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"

namespace sv {

GameObject* CreatePlanetObject(const PlanetDef& def, std::shared_ptr<Material> material,
                               Transform* parent) {
  GameObject* go = GameObject::Create(def.planetName, parent, false);
  go->transform().SetPosition(def.Position);
  // Set before any generation, so the spawn point below is already at surface distance.
  go->transform().SetLocalScale(Vector3(def.Radius, def.Radius, def.Radius));

  Planet* planet = go->AddComponent<Planet>();
  planet->planetName = def.planetName;
  planet->PlanetSprite = def.PlanetSprite;
  PlanetGenerator* generator = go->AddComponent<PlanetGenerator>();
  generator->ApplySettings(ToPlanetSettings(def));
  generator->PlanetMaterial = material ? std::move(material) : Material::Create(ShaderKind::Lit);
  generator->planet = planet;
  planet->generator = generator;

  // On the unit sphere in the planet's own space, so the radius scale puts it on the surface.
  GameObject* spawn = GameObject::Create(def.planetName + " spawnpoint", &go->transform());
  // Normalizing makes only the direction count: (0, 2, 0) becomes (0, 1, 0), which a Radius of 50
  // scales to 50 units above the centre.
  spawn->transform().SetLocalPosition(Vec3::Normalize(def.SpawnDirection));
  planet->planetSpawnpoint = &spawn->transform();

  go->SetActive(true);
  return go;
}

}  // namespace sv
