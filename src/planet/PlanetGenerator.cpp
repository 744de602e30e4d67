/*
 * Runs a planet's generation as a coroutine, one PlanetSurface step per frame, and is itself the
 * host those steps call back into. The steps work out geometry and placements; the overrides here
 * turn them into scene objects, a render mesh, a collider and a navigation graph. placedObjects
 * outlives a run, so the next one can destroy what the last one placed.
 */
#include "planet/PlanetGenerator.h"

#include <fmt/format.h>

#include "planet/Planet.h"
#include "planet/Spawnable.h"
#include "platform/log/Log.h"
#include "platform/nav/NavGraphs.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Templates.h"
#include "platform/time/StartupProfile.h"
#include "platform/time/Time.h"

namespace sv {
namespace {

std::vector<int> IntIndices(const std::vector<uint32_t>& indices) {
  return std::vector<int>(indices.begin(), indices.end());
}

// Indexed by step number, so the names must stay in step order. With fewer names than steps the
// remaining entries would be null, which a string_view cannot be built from.
constexpr const char* kStepNames[PlanetSurface::kGenerationSteps] = {
    "0 prepare",   "1 icosphere", "2 neighbours", "3 continents",
    "4 objects and walkable mesh", "5 oceans", "6 mountains", "7 render mesh"};

// The startup profile's name for a piece of this planet's generation.
std::string StepName(const GameObject& planet, std::string_view piece) {
  // With profiling off the formatting is skipped and the scope gets an empty name.
  return StartupProfile::enabled() ? fmt::format("planet {}: {}", planet.name, piece)
                                   : std::string();
}

}  // namespace

// One set shared by all generators, built on the first call, so it does not depend on the order in
// which static objects are initialised.
PlanetGenerator::Hooks& PlanetGenerator::hooks() {
  static Hooks h;
  return h;
}

void PlanetGenerator::StartGeneration() {
  StartCoroutine(Generation());
}

Routine PlanetGenerator::Generation() {
  for (int step = 0; step < kGenerationSteps; ++step) {
    {
      // The enclosing block ends this scope before the co_await below; otherwise the wait for the
      // next frame would be counted as part of the step.
      StartupProfile::Scope profile(StepName(gameObject(), kStepNames[step]));
      RunGenerationStep(step, *this);
    }
    // No wait follows the last step, so the routine finishes in the same frame as that step.
    if (step + 1 < kGenerationSteps) co_await NextFrame{};
  }
}

Vector3 PlanetGenerator::GetRandomPoint() const {
  return PlanetSurface::GetRandomPoint(transform().position());
}

// Entries whose object is gone are passed over. An empty `text` matches the first one left, as
// find then returns 0.
GameObject* PlanetGenerator::FindSpawnedObjectByContains(std::string_view text) const {
  for (const Ref<GameObject>& o : placedObjects)
    if (GameObject* g = o.get(); g && g->name.find(text) != std::string::npos) return g;
  return nullptr;
}

void PlanetGenerator::Update() {
  if (Rotate) transform().Rotate(Vector3(0, 1, 0), TurnSpeed * Time::deltaTime(), Space::Self);
}

int32_t PlanetGenerator::WorldSeed() {
  return hooks().selectedWorldSeed ? hooks().selectedWorldSeed() : 0;
}

Vector3 PlanetGenerator::WorldPosition() {
  return transform().position();
}

// Creates only what is missing, so configured components stay, and a renderer that already exists
// keeps its own material. The mesh is new on every run.
void PlanetGenerator::PrepareObject() {
  if (!renderer) {
    renderer = gameObject().AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(PlanetMaterial);
  }
  if (!meshHolder) meshHolder = gameObject().AddComponent<MeshFilter>();
  if (!meshCollider) meshCollider = gameObject().AddComponent<MeshCollider>();
  if (!planet) planet = GetComponent<Planet>();
  planetMesh = std::make_shared<Mesh>(gameObject().name);
}

void PlanetGenerator::SetScale(float radius) {
  transform().SetLocalScale(Vector3(radius, radius, radius));
}

// Clearing the list after the loop leaves it holding only what the coming generation places.
void PlanetGenerator::DestroyPlacedObjects() {
  for (Ref<GameObject>& o : placedObjects)
    if (GameObject* g = o.get()) Destroy(g);
  placedObjects.clear();
}

void PlanetGenerator::PlaceObject(const SpawnableObjects& entry, const Vector3& direction,
                                  float turn) {
  StartupProfile::Scope profile(StepName(gameObject(), "4 objects: instantiating"));
  const Prefab prefab = Templates::Get(entry.Object);
  if (!prefab) return;  // logged by the registry
  const Spawnable* spawnable = prefab.GetComponent<Spawnable>();
  const float offset = spawnable ? spawnable->SpawnOffset : 0.0f;
  // The position is half a unit below the nominal radius, then shifted by the prefab's own offset:
  // Radius 50 and SpawnOffset 0.2 put it 49.7 units from the centre.
  const Vector3 position =
      transform().position() + direction * (Radius - 0.5f) + direction * offset;
  // The object's up runs along the surface normal, turned about it at random.
  const Quaternion rotation = Quat::LookRotation(direction, Vec3::up()) *
                              Quat::AngleAxis(90.0f, Vec3::right()) *
                              Quat::AngleAxis(turn * 360.0f, Vec3::up());
  GameObject* copy = Instantiate(prefab, position, rotation);
  if (!copy) return;
  // Under the planet, but at its own world size: the planet object is scaled by its radius.
  copy->transform().SetParent(&transform(), true);
  placedObjects.emplace_back(copy);
}

void PlanetGenerator::SetNavigationMesh(PlanetMeshData mesh, int graphIndex, const Vector3& offset,
                                        float scale) {
  navMesh = std::make_shared<Mesh>(gameObject().name + " navigation");
  // Vertices and indices are copied here because the graph still needs them below; the normals
  // have no later use and can be moved.
  navMesh->SetVertices(mesh.vertices);
  navMesh->SetNormals(std::move(mesh.normals));
  navMesh->SetTriangles(mesh.indices);
  // navMesh is already filled at this point; a negative number only keeps the graph from being
  // looked up and scanned.
  if (graphIndex < 0) {
    Log::Error(fmt::format("planet {}: no navigation graph for a negative planetID", graphIndex));
    return;
  }
  StartupProfile::Scope profile(StepName(gameObject(), "4 walkable mesh: graph scan"));
  NavGraph& graph = NavGraphs::Get(graphIndex);
  graph.SetSourceMesh(std::move(mesh.vertices), IntIndices(mesh.indices));
  graph.offset = offset;
  graph.scale = scale;
  // Runs last, once the graph has its mesh, offset and scale.
  graph.Scan();
}

void PlanetGenerator::SetRenderMesh(PlanetMeshData mesh) {
  StartupProfile::Scope profile(StepName(gameObject(), "7 render mesh: mesh and collider"));
  if (!planetMesh) planetMesh = std::make_shared<Mesh>(gameObject().name);
  // The collider's copies must be taken before the moves below, which give the arrays away to the
  // render mesh.
  std::vector<int> triangles = IntIndices(mesh.indices);
  std::vector<Vector3> collision = mesh.vertices;
  planetMesh->Clear();
  planetMesh->SetVertices(std::move(mesh.vertices));
  planetMesh->SetNormals(std::move(mesh.normals));
  planetMesh->SetColors(std::move(mesh.colors));
  planetMesh->SetUVs(std::move(mesh.uv));
  planetMesh->SetTriangles(std::move(mesh.indices), 0);
  planetMesh->RecalculateBounds();
  if (meshHolder) meshHolder->sharedMesh = planetMesh;
  gameObject().layer = kSurfaceLayer;
  if (meshCollider)
    meshCollider->sharedMesh =
        std::make_shared<CollisionMesh>(std::move(collision), std::move(triangles));
}

void PlanetGenerator::StartSpawner() {
  StartupProfile::Scope profile(StepName(gameObject(), "7 spawner start"));
  // Calling an empty std::function throws, so a planet without a spawner skips this.
  if (spawnerStartProcess) spawnerStartProcess();
}

}  // namespace sv
