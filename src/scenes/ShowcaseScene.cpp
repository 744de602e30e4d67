/*
 * Builds a demo scene in code: a planet with a cloud shell, orbit rings, a wire, a particle
 * fountain, a camera, a light and a canvas of widgets. RegisterShowcaseScene hands BuildShowcase
 * to the scene manager, and that one function lays out everything. Terrain flows from an integer
 * hash through smoothed noise and summed octaves to a height per vertex, and from there to a
 * colour per face. No random state is kept, so the same subdivisions and radius give the same
 * mesh. The cloud shell takes the same path with fewer subdivisions and is then painted over.
 */
#include "scenes/ShowcaseScene.h"

#include <cmath>
#include <vector>

#include "platform/math/Icosphere.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

#include "scenes/OrbitControl.h"
#include "scenes/ShowcaseWidgets.h"
#include "scenes/models/Primitives.h"

namespace sv {
namespace {

// Repeatable value from 0 to 1, both ends included, for one lattice point. The casts to unsigned
// make negative coordinates and overflowing products wrap in a defined way. Only the low 24 bits
// are kept, which a float holds exactly.
float Hash3(int x, int y, int z) {
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
               static_cast<uint32_t>(z) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return (h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Blends the hashes of the eight corners of the cell around p. Neighbouring cells share corners,
// so the result is continuous across their borders.
float ValueNoise(const Vector3& p) {
  // Floor, not a plain cast, keeps f within 0 to 1 for negative p as well: -0.3 gives cell -1 and
  // f 0.7.
  Vector3 i = glm::floor(p), f = p - i;
  // Smoothstep weights have zero slope at 0 and 1, so no crease shows where cells meet.
  Vector3 u = f * f * (3.0f - 2.0f * f);
  int x = static_cast<int>(i.x), y = static_cast<int>(i.y), z = static_cast<int>(i.z);
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  float c00 = lerp(Hash3(x, y, z), Hash3(x + 1, y, z), u.x);
  float c10 = lerp(Hash3(x, y + 1, z), Hash3(x + 1, y + 1, z), u.x);
  float c01 = lerp(Hash3(x, y, z + 1), Hash3(x + 1, y, z + 1), u.x);
  float c11 = lerp(Hash3(x, y + 1, z + 1), Hash3(x + 1, y + 1, z + 1), u.x);
  return lerp(lerp(c00, c10, u.y), lerp(c01, c11, u.y), u.z);
}

// Sums four octaves weighted 0.5, 0.25, 0.125 and 0.0625, so the result lies between 0 and 0.9375.
// The factor 2.03 keeps the octaves' lattices from lining up, as they would at exactly 2.
float Fbm(Vector3 p) {
  float sum = 0, amp = 0.5f;
  for (int o = 0; o < 4; ++o) {
    sum += ValueNoise(p) * amp;
    p *= 2.03f;
    amp *= 0.5f;
  }
  return sum;
}

Color32 TerrainColor(float h, float jitter) {
  // h: height above the sea in fractions of the radius.
  Color c;
  // The bands are tested from low to high, so each one needs only its upper limit. Exactly 0
  // counts as water.
  if (h <= 0.0f) c = {0.16f, 0.42f, 0.72f};
  else if (h < 0.012f) c = {0.86f, 0.80f, 0.55f};
  else if (h < 0.05f) c = {0.36f, 0.66f, 0.30f};
  else if (h < 0.085f) c = {0.46f, 0.42f, 0.38f};
  else c = {0.94f, 0.95f, 0.97f};
  // A jitter of 0 to 1 scales brightness by 0.92 to 1.08. The clamp below matters for the palest
  // band, where 0.97 * 1.08 passes 1.
  float k = 0.92f + jitter * 0.16f;
  return Color32::From({Mathf::Clamp01(c.r * k), Mathf::Clamp01(c.g * k), Mathf::Clamp01(c.b * k)});
}

class Spinner : public Component {
 public:
  // Scaled by the frame time, so the speed does not depend on the frame rate: 4 degrees a second
  // is a full turn in 90 seconds.
  Vector3 degreesPerSecond{0, 4, 0};
  void Update() override { transform().Rotate(degreesPerSecond * Time::deltaTime()); }
};

// Appends four sprites to the list without clearing it. All four are 32-pixel cells of one 128 x
// 32 texture.
std::shared_ptr<Texture2D> IconSheetPictures(std::vector<std::shared_ptr<Sprite>>& sprites) {
  // Four little "item icons" drawn in code: ore nuggets of different colours.
  const Color32 colors[] = {{230, 120, 40}, {90, 200, 250}, {240, 220, 80}, {190, 90, 220}};
  const int n = 32;
  auto tex = std::make_shared<Texture2D>(n * 4, n);
  for (int i = 0; i < 4; ++i)
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Distances run from pixel centres to the cell's centre. Their sum is below 13.44 inside
        // the diamond and below 6.4 in its white core.
        float dx = std::fabs(x + 0.5f - n / 2.0f), dy = std::fabs(y + 0.5f - n / 2.0f);
        bool inside = dx + dy < n * 0.42f;  // a diamond
        Color32 c = colors[i];
        if (dx + dy < n * 0.2f) c = Color32(255, 255, 255);
        tex->SetPixel(i * n + x, y, inside ? c : Color32(0, 0, 0, 0));
      }
  tex->Apply();
  for (int i = 0; i < 4; ++i) sprites.push_back(Sprite::Create(tex, i * n, 0, n, n));
  return tex;
}

void BuildShowcase(Scene&) {
  RenderSettings::ambientLight = {0.32f, 0.34f, 0.44f, 1.0f};

  GameObject* cameraObject = GameObject::Create("Main Camera");
  Camera* camera = cameraObject->AddComponent<Camera>();
  camera->backgroundColor = {0.02f, 0.03f, 0.08f, 1.0f};
  camera->farClipPlane = 500.0f;

  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles({30.0f, 150.0f, 0.0f});
  sun->AddComponent<Light>()->intensity = 1.05f;

  const float radius = 20.0f;
  GameObject* planet = GameObject::Create("Planet");
  planet->AddComponent<MeshFilter>(BuildShowcasePlanetMesh(5, radius));
  auto planetMaterial = Material::Create(ShaderKind::Lit);
  planetMaterial->name = "Planet";
  planetMaterial->SetFloat("_puddlesScale", 0.55f);
  planetMaterial->SetFloat("_puddlesFactor", 0.0f);
  planet->AddComponent<MeshRenderer>()->SetSharedMaterial(planetMaterial);

  GameObject* clouds = GameObject::Create("Clouds", &planet->transform());
  clouds->transform().SetLocalScale(Vector3(1.12f));
  // This mesh arrives with terrain colours on its vertices; the next step replaces them all with
  // translucent white, one entry per vertex.
  auto cloudMesh = BuildShowcasePlanetMesh(3, radius);
  // The cover's opacity is the vertex alpha (the cloud shading tints by "_Color" only).
  cloudMesh->SetColors(std::vector<Color32>(cloudMesh->vertexCount(), Color32(255, 255, 255, 178)));
  clouds->AddComponent<MeshFilter>(cloudMesh);
  auto cloudMaterial = Material::Create(ShaderKind::Clouds, BlendMode::Transparent,
                                        {1.0f, 1.0f, 1.0f, 0.7f});
  cloudMaterial->SetFloat("_Scale", 0.03f);
  clouds->AddComponent<MeshRenderer>()->SetSharedMaterial(cloudMaterial);
  clouds->AddComponent<Spinner>();

  // Two orbit rings and a wire between two surface points.
  for (int ring = 0; ring < 2; ++ring) {
    GameObject* go = GameObject::Create(ring == 0 ? "Orbit A" : "Orbit B");
    auto* line = go->AddComponent<LineRenderer>();
    line->loop = true;
    line->startWidth = line->endWidth = 0.25f;
    line->startColor = ring == 0 ? Color(0.4f, 0.9f, 1.0f, 0.9f) : Color(1.0f, 0.6f, 0.2f, 0.9f);
    line->endColor = ring == 0 ? Color(0.2f, 0.4f, 1.0f, 0.9f) : Color(1.0f, 0.9f, 0.3f, 0.9f);
    std::vector<Vector3> pts;
    const float r = radius * (ring == 0 ? 1.55f : 1.8f);
    Quaternion tilt = Quat::Euler(ring == 0 ? 20.0f : -35.0f, ring == 0 ? 0.0f : 40.0f, 0.0f);
    // The last point sits at 356.25 degrees, not 360: the line's loop flag closes the gap, so the
    // first point must not be repeated.
    for (int i = 0; i < 96; ++i) {
      float a = i / 96.0f * 2.0f * kPi;
      pts.push_back(tilt * Vector3(std::cos(a) * r, 0, std::sin(a) * r));
    }
    line->SetPositions(pts);
  }
  {
    GameObject* go = GameObject::Create("Wire");
    auto* line = go->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = 0.18f;
    line->startColor = {1.0f, 0.95f, 0.3f, 1.0f};
    line->endColor = {1.0f, 0.3f, 0.2f, 1.0f};
    Vector3 a = Vec3::Normalize({-0.5f, 0.3f, 0.8f}), b = Vec3::Normalize({0.2f, 0.2f, 0.95f});
    std::vector<Vector3> pts;
    // Inclusive, so t reaches 1 and the wire ends exactly at b: 17 points for 16 segments.
    for (int i = 0; i <= 16; ++i) {
      float t = i / 16.0f;
      Vector3 d = Vec3::Normalize(Vec3::Slerp(a, b, t));
      // d has unit length, so this factor alone sets the distance from the centre: 22.4 at both
      // ends and 24.9 in the middle.
      pts.push_back(d * (radius * 1.12f + std::sin(t * kPi) * 2.5f));
    }
    line->SetPositions(pts);
  }

  // Ore "icons" fountain out of a point on the surface and are swallowed by a force field.
  {
    Vector3 up = Vec3::Normalize({0.1f, 0.75f, 0.65f});
    GameObject* go = GameObject::Create("Ore Fountain");
    // Points the object's forward axis straight away from the planet's centre.
    go->transform().SetPositionAndRotation(up * (radius * 1.05f), Quat::LookRotation(up));
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.startSpeed = 7.0f;
    ps->main.startLifetime = 3.0f;
    ps->main.startSize = 0.9f;
    ps->main.gravityModifier = 0.0f;
    ps->emission.rateOverTime = 30.0f;
    ps->emission.bursts = {{0.0f, 40}};
    ps->shape.angle = 20.0f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = Gradient::Two({1, 1, 1, 1}, {1, 1, 1, 0.2f});
    std::vector<std::shared_ptr<Sprite>> icons;
    IconSheetPictures(icons);
    ps->SetSprites(icons);

    GameObject* field = GameObject::Create("Collector");
    // About 15 units from the fountain. At 7 units a second for 3 seconds a particle can cover 21,
    // so it lives long enough for the trip; keep that in mind when changing speed, lifetime or
    // either position.
    field->transform().SetPosition(Vec3::Normalize({0.55f, 0.8f, 0.3f}) * (radius * 1.4f));
    auto* ff = field->AddComponent<ParticleForceField>();
    ff->strength = 22.0f;
    ff->killRadius = 1.2f;
    ps->SetForceField(ff);
  }

  OrbitControl::Create(planet->transform(), camera, 85.0f, 25.0f);

  GameObject* canvas = GameObject::Create("Canvas");
  BuildShowcaseWidgets(*canvas);
}

}  // namespace

// Computes one height per shared vertex first, then emits every face as its own triangle with a
// single colour. Corners shared by faces read the same height, so no gaps open between them.
std::shared_ptr<Mesh> BuildShowcasePlanetMesh(int subdivisions, float radius) {
  const UnitIcosphere sphere = UnitIcosphere::Build(subdivisions);
  const std::vector<Vector3>& v = sphere.vertices;
  // Hills on the shared vertices (so faces stay joined), sea level flattened.
  const float sea = 0.5f;
  std::vector<float> height(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    // Heights are fractions of the radius, at most (0.9375 - 0.5) * 0.28 = 0.1225. Noise of 0.7
    // gives 0.056, a rise of 1.12 units at radius 20.
    float h = (Fbm(v[i] * 2.2f + Vector3(3.1f, 1.7f, 5.3f)) - sea) * 0.28f;
    height[i] = h < 0 ? 0 : h;
  }
  ModelBuilder planet;
  for (size_t face = 0; face < sphere.faces.size(); ++face) {
    const auto [a, b, c] = sphere.faces[face];
    const Vector3 pa = v[a] * radius * (1 + height[a]), pb = v[b] * radius * (1 + height[b]),
                  pc = v[c] * radius * (1 + height[c]);
    float h = (height[a] + height[b] + height[c]) / 3.0f;
    // Exact comparison works because heights below the sea were set to 0 above. One raised corner
    // is enough to make the face land.
    bool water = height[a] == 0 && height[b] == 0 && height[c] == 0;
    // Corner heights 0.003, 0 and 0 average 0.001, so the face is coloured at 0.002 and becomes
    // sand. Hashing the face index gives each face a brightness that stays the same from run to
    // run.
    Color32 colour = TerrainColor(water ? 0.0f : h + 0.001f, Hash3(static_cast<int>(face * 3), 7, 3));
    planet.Triangle(pa, pb, pc, Vector3(0), colour);  // faces look away from the centre
  }
  return planet.Finish("ShowcasePlanet");
}

void RegisterShowcaseScene() { SceneManager::RegisterScene("showcase", BuildShowcase); }

}  // namespace sv
