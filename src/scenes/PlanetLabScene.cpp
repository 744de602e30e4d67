/*
 * Builds a small scene for looking at generated planets: a camera, a light, one planet, an orbit
 * control and a row of three buttons. Two buttons go to the UserInterface panel; the third goes to
 * the cycler, which gives the same generator the next planet's settings and reframes the camera.
 * The seed hook and the object templates are set before the planet exists, and generation starts
 * last, once everything is wired.
 */
#include "scenes/PlanetLabScene.h"

#include "content/ContentDatabase.h"
#include "menu/MenuStyle.h"
#include "planet/Planet.h"
#include "planet/PlanetContent.h"
#include "planet/PlanetGenerator.h"
#include "planet/PlanetObject.h"
#include "planet/UserInterface.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRuntime.h"
#include "scenes/ObjectTemplates.h"
#include "scenes/OrbitControl.h"

namespace sv {
namespace {

constexpr int kLabSeed = 20261229;

// Steps through the star system's planets, so each can be looked at in the lab.
class PlanetCycler : public Component {
 public:
  PlanetGenerator* generator = nullptr;
  VirtualCamera* rig = nullptr;
  OrbitControl* control = nullptr;
  size_t index = 0;

  // Reuses the one generator instead of making another planet object. The index starts at 0, the
  // planet the scene opens with, so with three planets the presses show 1, 2, then 0 again. The
  // settings go in before Frame, which is given the generator's radius.
  void Next() {
    const auto& planets = ContentDatabase::Game().Planets();
    if (!generator || planets.empty()) return;
    index = (index + 1) % planets.size();
    generator->ApplySettings(ToPlanetSettings(planets[index]));
    Frame(generator->Radius);
    generator->StartGeneration();
  }
  // Scales the zoom to the planet: radius 20 gives a distance of 80 within limits of 32 and 160.
  // Only the control's wanted values change here; its Update then eases the rig there.
  void Frame(float radius) {
    if (control) {
      control->distance = radius * 4.0f;
      control->minDistance = radius * 1.6f;
      control->maxDistance = radius * 8.0f;
    }
  }
};

void BuildPlanetLab(Scene&) {
  UIRuntime::Install();
  EventSystem::Ensure();
  RenderSettings::ambientLight = {0.32f, 0.34f, 0.44f, 1.0f};
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  Camera* camera = cameraObject->AddComponent<Camera>();
  camera->backgroundColor = {0.02f, 0.03f, 0.08f, 1.0f};
  camera->farClipPlane = 1000.0f;
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles({30.0f, 150.0f, 0.0f});
  sun->AddComponent<Light>();

  const auto& planets = ContentDatabase::Game().Planets();
  // Everything below needs planets.front(), so without content the scene stays at its camera and
  // sun.
  if (planets.empty()) {
    Log::Error("Planet lab: the content has no planet");
    return;
  }
  PlanetGenerator::hooks().selectedWorldSeed = [] { return kLabSeed; };
  // The objects planets place during generation (rocks, trees, ores) come from templates.
  RegisterObjectTemplates(ContentDatabase::Game());
  GameObject* planet = CreatePlanetObject(planets.front());
  PlanetGenerator* generator = planet->GetComponent<PlanetGenerator>();
  const float radius = generator ? generator->Radius : 20.0f;

  auto* control = OrbitControl::Create(planet->transform(), camera, radius * 4.0f, 20.0f);
  auto* cycler = control->gameObject().AddComponent<PlanetCycler>();
  cycler->generator = generator;
  cycler->rig = control->rig;
  cycler->control = control;
  cycler->Frame(radius);

  GameObject* panelHost = GameObject::Create("Generator Panel");
  auto* lab = panelHost->AddComponent<UserInterface>();
  lab->generator = generator;
  Canvas* canvas = MenuStyle::CreateCanvas("Lab Canvas", 10, &panelHost->transform());
  RectTransform* bar = MenuStyle::Element("Buttons", &canvas->rectTransform());
  bar->anchorMin = {0.0f, 0.0f};
  bar->anchorMax = {1.0f, 0.0f};
  bar->pivot = {0.5f, 0.0f};
  // The row's padding of 20 above and 20 below takes up the extra 40, which leaves the buttons
  // kButtonHeight.
  bar->sizeDelta = {0.0f, MenuStyle::kButtonHeight + 40.0f};
  auto* row = bar->gameObject().AddComponent<HorizontalLayoutGroup>();
  row->spacing = 24.0f;
  row->padding = {24, 24, 20, 20};
  row->childAlignment = TextAnchor::MiddleCenter;
  // The width stays with each button's own sizeDelta, 300; only the height comes from the row.
  row->childControlWidth = false;
  row->childControlHeight = true;
  auto button = [&](const char* name, const char* key, const Color& color,
                    std::function<void()> onClick) {
    Button* b = MenuStyle::MakeButton(bar, name, key, color, std::move(onClick));
    b->GetComponent<RectTransform>()->sizeDelta = {300.0f, MenuStyle::kButtonHeight};
  };
  button("Generate", "labgen", MenuStyle::kPrimary, [lab] { lab->Generate(); });
  button("Randomize", "labrnd", MenuStyle::kSecondary, [lab] { lab->Randomize(); });
  button("NextPlanet", "labnext", MenuStyle::kSecondary, [cycler] { cycler->Next(); });
  if (generator) generator->StartGeneration();
}

}  // namespace

void RegisterPlanetLabScene() { SceneManager::RegisterScene("planet-lab", BuildPlanetLab); }

}  // namespace sv
