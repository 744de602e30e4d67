// Flight speed: one frame of a flight (the ship's path, the camera that follows it, the
// flight mode's panels, on the engine's frame loop) in each phase, with the heap allocations
// made per frame counted. A small generated planet, the astronaut aboard a ship, the rig and
// the flight mode as the gameplay scene wires them.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "content/PlanetDef.h"
#include "fixture/BenchEngine.h"
#include "flight/FlightCamera.h"
#include "flight/FlightInput.h"
#include "flight/ShipBuilding.h"
#include "flight/ShipFlightPath.h"
#include "input/BaseInputMode.h"
#include "input/InputSystem.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "planet/Planet.h"
#include "planet/PlanetGenerator.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetObject.h"
#include "player/Player.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/time/FrameLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {
// Atomic because operator new may be called from more than one thread at once. Relaxed ordering is
// enough, since only the total matters and no other data is published through it.
std::atomic<long> allocations{0};
}  // namespace

// Replaces the global operator new for the whole program, so library and engine allocations are
// counted as well as those in this code. A request for zero bytes becomes one byte: malloc(0) may
// return null, which would be taken for exhausted memory and thrown as bad_alloc.
void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both forms of delete must hand it to
// free. The sized form has no use for the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace sv {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Builds the scene up to a ship that has just been told to take off, so every benchmark here
// starts from that state. Most objects with references to fill in are created inactive, wired, and
// only then activated.
struct World : bench::BenchEngine {
  ShipBuilding* ship = nullptr;
  World() {
    PlanetDef def;
    def.planetName = "p_bench";
    def.Radius = 22;
    def.IcosphereSubdivisions = 4;
    def.Colors = {{"GrassColor", {0, 1, 0, 1}}, {"DirtColor", {0.5f, 0.3f, 0, 1}},
                  {"OceanColor", {0, 0, 1, 1}}, {"ShoreColor", {1, 1, 0, 1}},
                  {"HillColor", {0.5f, 0.5f, 0.5f, 1}}};
    // Equal lower and upper bounds leave a range of a single value, 1.
    def.MinBumpFactor = def.MaxBumpFactor = 1;
    GameObject* planets = GameObject::Create("Planets", nullptr, false);
    auto* manager = planets->AddComponent<PlanetManager>();
    Planet* planet = CreatePlanetObject(def, nullptr, &planets->transform())->GetComponent<Planet>();
    manager->planets = {planet};
    planets->SetActive(true);
    planet->generator->StartGeneration();
    // Ten steps of 1/60 s let the started generation run before the code below asks the planet for
    // ground points.
    for (int i = 0; i < 10; ++i) FrameLoop::RunFrame(kFrame);

    GameObject* camera = GameObject::Create("Main Camera");
    auto* cam = camera->AddComponent<Camera>();
    GameObject* rigObject = GameObject::Create("PlanetCamera", nullptr, false);
    auto* rig = rigObject->AddComponent<VirtualCamera>();
    rig->outputCamera.Reset(cam);
    rig->cameraDistance = 32;
    rig->damping = {0.3f, 0.3f, 0};
    rigObject->SetActive(true);
    GameObject::Create("FlightCamera", &rigObject->transform())->AddComponent<FlightCamera>()->rig = rig;

    GameObject* inv = GameObject::Create("Inventory", nullptr, false);
    inv->AddComponent<InventoryManager>();
    inv->SetActive(true);
    GameObject* astronaut = GameObject::Create("Astronaut", nullptr, false);
    Player* player = astronaut->AddComponent<Player>();
    astronaut->SetActive(true);
    // The query point lies 30 from the centre, outside the radius of 22, and is brought down to
    // the ground. The ship is placed from {10, 0, -30}, about 18 degrees further round, which is
    // some 7 units along the surface.
    player->EnterPlanet(planet, planet->NearestMainGroundPoint({0, 0, -30}));

    GameObject* modes = GameObject::Create("Modes", nullptr, false);
    auto* view = GameObject::Create("PlanetView", &modes->transform())->AddComponent<InputSystem>();
    view->virtualCamera = rig;
    view->currentPlayer = player;
    GameObject* go = GameObject::Create("Flight", &modes->transform());
    auto* mode = go->AddComponent<FlightInput>();
    mode->takeoffSlider.Reset(GameObject::Create("Climb", &go->transform())->AddComponent<Slider>());
    mode->fuelSlider.Reset(GameObject::Create("Fuel", &go->transform())->AddComponent<Slider>());
    mode->orbitUI.Reset(GameObject::Create("Orbit", &go->transform()));
    mode->takeoffUI.Reset(GameObject::Create("TakeOff", &go->transform()));
    mode->takeoffButton.Reset(GameObject::Create("TakeOffButton", &go->transform())->AddComponent<Button>());
    mode->exitButton.Reset(GameObject::Create("Exit", &go->transform())->AddComponent<Button>());
    mode->fuelCount.Reset(GameObject::Create("Count", &go->transform())->AddComponent<Text>());
    mode->fuelItem = ItemCatalogue::GetItemByName(content.Player().fuelItem);
    mode->planets = {planet};
    modes->SetActive(true);

    GameObject* root = GameObject::Create("Ship", nullptr, false);
    ship = root->AddComponent<ShipBuilding>();
    ship->Name = "Ship";
    ship->maxFuel = 3;
    ship->currentFuel = 3;
    auto* path = root->AddComponent<ShipFlightPath>();
    path->takeOffCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    ship->ship.Reset(path);
    // LandingPose fills these two in, and the pose is applied while the ship is still inactive.
    Vector3 at;
    Quaternion rotation;
    ShipFlightPath::LandingPose(*planet, planet->NearestMainGroundPoint({10, 0, -30}), {0, 0, 0},
                                {90, 0, 0}, at, rotation);
    root->transform().SetPositionAndRotation(at, rotation);
    root->SetActive(true);
    // The order matters: the building is initialised and given a frame, then the astronaut boards,
    // and only then is the take-off requested. The last frame lets the flight begin before
    // anything is measured.
    ship->InitializeBuilding();
    FrameLoop::RunFrame(kFrame);
    ship->Board();
    ship->TryTakeOff();
    FrameLoop::RunFrame(kFrame);
  }
  // The modes and the flight mode reference are static state that would outlive this scene. They
  // are dropped here, before the base class is destroyed, so that the next benchmark's World does
  // not meet them.
  ~World() {
    BaseInputMode::UnloadModes();
    InputSystem::flightMode.Reset();
  }
};

// Runs the measured frames, counting the heap allocations each makes.
void MeasureFrames(benchmark::State& state) {
  // Counted by hand and compared with the counter's value just before the loop, so allocations
  // made while building the scene stay out of the average.
  long frames = 0;
  const long before = allocations.load();
  for (auto _ : state) {
    FrameLoop::RunFrame(kFrame);
    ++frames;
  }
  // The check for zero frames avoids a division by zero when the loop body has not run.
  state.counters["allocs_per_frame"] =
      frames ? static_cast<double>(allocations.load() - before) / static_cast<double>(frames) : 0.0;
}

// Flies unmeasured until the wanted phase is reached: 2.0 s is 120 frames and 11.0 s is 660. The
// phase counter is read after measuring, so it reports the phase in which the run ended and shows
// whether the warm-up time still fits the flight.
void Frames(benchmark::State& state, double warmSeconds) {
  World world;
  for (int i = 0; i < static_cast<int>(warmSeconds / kFrame); ++i) FrameLoop::RunFrame(kFrame);
  MeasureFrames(state);
  state.counters["phase"] = static_cast<int>(world.ship->GetShipPath()->FlightType());
}

// Climbing (the take-off lasts 10 s; measured from 2 s in) and circling.
void BM_FlightFrameTakeOff(benchmark::State& state) { Frames(state, 2.0); }
void BM_FlightFrameOrbit(benchmark::State& state) { Frames(state, 11.0); }
// The same scene with the ship standing, for what the frame costs without a flight.
void BM_FrameDocked(benchmark::State& state) {
  // World has already launched the ship, so the coroutines on its path are stopped before
  // measuring.
  World world;
  world.ship->GetShipPath()->StopAllCoroutines();
  MeasureFrames(state);
}
BENCHMARK(BM_FrameDocked)->Unit(benchmark::kMicrosecond)->Iterations(2000);
// The fixed count keeps the measurement inside the climb: 300 frames are 5 s, so it runs from
// about 2 s to 7 s of a 10 s take-off. A count chosen by the library could run on into orbit and
// mix the two phases.
BENCHMARK(BM_FlightFrameTakeOff)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_FlightFrameOrbit)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
}  // namespace sv

BENCHMARK_MAIN();
