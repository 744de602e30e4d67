#include "scenes/AppIcon.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SdlWindow.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "scenes/models/AstronautModel.h"
#include "scenes/models/Primitives.h"
#include "widgets/IconRenderer.h"

namespace sv {
namespace {

constexpr float kPlanetRadius = 1.0f;

// A small world in the game's own palette: grass facets over a rocky core, a lake and two
// ore crystals, lumpy enough to read as a planet at 16 pixels.
std::shared_ptr<Mesh> PlanetMesh() {
  ModelBuilder b;
  b.faceVariation = 0.12f;
  b.Icosphere(Pose({0, 0, 0}, {0, 0, 0}, Vector3(kPlanetRadius)), 1, ColorFromHex("#5FA84A"), 0.06f,
              7);
  b.Icosphere(Pose({0.5f, -0.25f, 0.62f}, {0, 0, 0}, Vector3(0.48f, 0.4f, 0.4f)), 1,
              ColorFromHex("#3E7FC9"), 0.04f, 3);
  b.Icosphere(Pose({-0.5f, -0.6f, 0.45f}, {0, 0, 0}, Vector3(0.42f)), 0, ColorFromHex("#8A7A66"),
              0.1f, 11);
  b.Crystal(Pose({-0.55f, 0.62f, 0.45f}, {20, 0, 38}, {0.13f, 0.42f, 0.13f}), 5, 0.35f,
            ColorFromHex("#B45CE0"), ColorFromHex("#E3B8FF"));
  b.Crystal(Pose({-0.72f, 0.42f, 0.4f}, {20, 0, 58}, {0.1f, 0.3f, 0.1f}), 5, 0.35f,
            ColorFromHex("#B45CE0"), ColorFromHex("#E3B8FF"));
  return b.Finish("AppIconPlanet");
}

void Build(GameObject& root) {
  // The icon camera looks along +z; the astronaut faces +z, so turn the scene round and a
  // little aside to show the visor, and tip it towards the camera.
  GameObject* pivot = GameObject::Create("Pivot", &root.transform());
  pivot->transform().SetLocalEulerAngles({10.0f, 200.0f, 0.0f});

  GameObject* planet = GameObject::Create("Planet", &pivot->transform());
  planet->AddComponent<MeshFilter>(PlanetMesh());
  planet->AddComponent<MeshRenderer>()->SetSharedMaterials({Material::Create(ShaderKind::Lit)});

  // Standing on the top, a little large for the world, as in the game's own framing.
  GameObject* stand = GameObject::Create("Stand", &pivot->transform());
  stand->transform().SetLocalPosition({0.0f, kPlanetRadius * 0.95f, 0.0f});
  stand->transform().SetLocalEulerAngles({0.0f, 0.0f, -8.0f});
  stand->transform().SetLocalScale(Vector3(0.78f));
  AstronautModel::Create(&stand->transform());
}

// Box-filters a square image down by `factor`, weighting colours by coverage so the
// transparent background does not darken the edges.
std::shared_ptr<Texture2D> Downsample(const Texture2D& big, int factor) {
  const int size = big.width() / factor;
  const std::vector<Color32>& in = big.GetPixels32();
  std::vector<Color32> out(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          const Color32& c =
              in[static_cast<size_t>(y * factor + dy) * big.width() + x * factor + dx];
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      const auto channel = [a](float v) { return static_cast<uint8_t>(a > 0 ? v / a + 0.5f : 0); };
      out[static_cast<size_t>(y) * size + x] =
          Color32(channel(r), channel(g), channel(b),
                  static_cast<uint8_t>(a / static_cast<float>(factor * factor) + 0.5f));
    }
  auto texture = std::make_shared<Texture2D>(size, size);
  texture->SetPixels32(std::move(out));
  texture->Apply();
  return texture;
}

}  // namespace

void AppIcon::RegisterTemplate() {
  Templates::Register(kTemplateName, Build);
}

int AppIcon::Render(int size, const std::string& file, std::ostream& err) {
  if (size < kMinSize || size > kMaxSize) {
    err << "Icon size " << size << " is outside " << kMinSize << " to " << kMaxSize << "\n";
    return 1;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowOptions o;
  o.width = o.height = 64;
  o.hidden = true;
  o.vsync = false;
  std::unique_ptr<SdlWindow> window = SdlWindow::Create(o);
  if (!window || Graphics::isNull()) {
    err << "Cannot render the icon: no OpenGL window could be made\n";
    return 1;
  }
  if (!Templates::Has(kTemplateName)) RegisterTemplate();
  // Drawn larger and filtered down: small icons get smooth edges without multisampling.
  const int factor = std::clamp(kMaxSize / size, 1, 4);
  auto big = IconRenderer::RenderTemplate(Templates::Get(kTemplateName), size * factor,
                                          size * factor, Color::white());
  IconRenderer::DestroyCamera();
  auto icon = factor > 1 ? Downsample(*big, factor) : big;
  const bool written = IconRenderer::WritePng(*icon, file);
  window.reset();
  if (!written) {
    err << "Cannot write the icon to " << file << "\n";
    return 1;
  }
  return 0;
}

}  // namespace sv
