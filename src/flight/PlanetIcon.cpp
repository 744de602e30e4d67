/*
 * Draws a planet's picture by wrapping its generated mesh and material in a temporary template and
 * handing that to the icon renderer.
 */
#include "flight/PlanetIcon.h"

#include "planet/Planet.h"
#include "planet/PlanetGenerator.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "widgets/IconRenderer.h"

namespace sv {
namespace {

constexpr const char* kTemplate = "FlightPlanetIcon";

}  // namespace

std::shared_ptr<Sprite> RenderPlanetIcon(const Planet& planet) {
  const PlanetGenerator* generator = planet.generator;
  // A mesh without vertices counts as not generated yet; null tells DrawIcons to try again at a
  // later opening.
  if (!generator || !generator->planetMesh || generator->planetMesh->vertexCount() == 0) return nullptr;
  std::shared_ptr<Mesh> mesh = generator->planetMesh;
  std::shared_ptr<Material> material = generator->PlanetMaterial;
  // The material actually on the renderer wins; the generator's own is the fallback when there is
  // no renderer or it has none.
  if (generator->renderer && generator->renderer->sharedMaterial())
    material = generator->renderer->sharedMaterial();
  // The icon renderer draws templates: one made for this planet's surface, replaced by the
  // next planet's.
  Templates::Register(kTemplate, [mesh, material](GameObject& root) {
    root.AddComponent<MeshFilter>()->sharedMesh = mesh;
    root.AddComponent<MeshRenderer>()->SetSharedMaterial(material);
  });
  std::shared_ptr<Sprite> sprite = IconRenderer::GetSpriteFromTemplate(Templates::Get(kTemplate));
  return sprite;
}

}  // namespace sv
