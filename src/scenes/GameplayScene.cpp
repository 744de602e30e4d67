/*
 * Builds the whole gameplay scene in one pass, from the light and the planets to the camera,
 * astronaut, canvas, input modes and save system. Most objects that depend on others are created
 * inactive, wired up and only then activated, so the order of the steps matters. Parts added
 * through AddGameplayScenePart run near the end, once everything in their context exists. Two
 * things happen after the build: each planet calls PlaceSpawnpoint through its generator's
 * callback, and the SaveSystem reaches the player, cutscene, camera and planets through the hooks
 * filled here.
 */
#include "scenes/GameplayScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/ContentDatabase.h"
#include "core/Sounds.h"
#include "guidance/BlinkUI.h"
#include "input/BaseInputMode.h"
#include "input/CutsceneInput.h"
#include "input/InputPaused.h"
#include "input/InputSystem.h"
#include "input/InputTouch.h"
#include "input/ScreenManager.h"
#include "input/Shaker.h"
#include "loading/Loading.h"
#include "menu/MenuStyle.h"
#include "menu/SkinCostumization.h"
#include "persistence/SaveSystem.h"
#include "persistence/WorldSelector.h"
#include "planet/Planet.h"
#include "planet/PlanetGenerator.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetObject.h"
#include "planet/Sun.h"
#include "player/AIPlanetPath.h"
#include "player/EntityVisual.h"
#include "player/Player.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/loc/Localization.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGraphs.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Json.h"
#include "platform/storage/Prefs.h"
#include "platform/time/Time.h"
#include "platform/timeline/Timeline.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRuntime.h"
#include "scenes/models/AstronautModel.h"
#include "scenes/GameplaySaveParts.h"
#include "scenes/HudLayout.h"
#include "scenes/ObjectTemplates.h"
#include "scenes/WeatherObjects.h"
#include "scenes/models/GameplayProps.h"
#include "scenes/models/OpeningCutscene.h"
#include "scenes/models/PlayerObject.h"
#include "scenes/models/SkinPalette.h"
#include "services/AudioManager.h"

namespace sv {
namespace {

const Color kPanel{0.06f, 0.08f, 0.14f, 0.82f};
const Color kAccent{0.22f, 0.55f, 0.95f, 1.0f};
const Color kText{0.95f, 0.97f, 1.0f, 1.0f};

// The list is a function-local static, so it exists on first use even if a part is added during
// static initialization. It outlives each scene, and the same parts run again on the next build.
std::vector<std::pair<std::string, GameplayScenePart>>& Parts() {
  static std::vector<std::pair<std::string, GameplayScenePart>> parts;
  return parts;
}

// The skip control appears a moment after the cutscene starts.
class SkipReveal : public Component {
 public:
  Ref<GameObject> button;
  float after = 1.0f;
  void OnEnable() override {
    // Hiding on every enable makes a cutscene shown a second time start without the control again.
    if (button) button->SetActive(false);
    StartCoroutine(Reveal());
  }

 private:
  Routine Reveal() {
    co_await Seconds{after};
    // The button is tested again because it may have been destroyed during the wait.
    if (button) button->SetActive(true);
  }
};

// Desktop stand-in for the phone's back button: Esc pauses and resumes.
class PauseKey : public Component {
 public:
  InputPaused* pause = nullptr;
  void Update() override {
    // Resuming is tried first. Pausing needs the planet view to be the enabled mode, so Esc does
    // nothing during the cutscene or in a mode added by a part.
    if (!pause || !Input::GetKeyDown(KeyCode::Escape)) return;
    if (pause->ModeEnabled()) pause->Resume();
    else if (InputSystem::instance && InputSystem::instance->ModeEnabled())
      BaseInputMode::SelectMode(pause);
  }
};

// Keeps an interface element over a world object (the mined ore's remaining health over its
// marker), shown only while that object is.
class ScreenAnchor : public Component {
 public:
  Ref<GameObject> target;
  Vector3 offset{0, 0, 0};
  // This must be a different object from the one carrying the component: hiding its own object
  // would stop LateUpdate, and nothing could show it again.
  Ref<GameObject> shown;  // the element's visible part
  void LateUpdate() override {
    GameObject* t = target.get();
    Camera* camera = Camera::main();
    auto* rt = GetComponent<RectTransform>();
    bool visible = t && t->activeInHierarchy() && camera && rt && rt->canvas();
    if (visible) {
      const Vector3 p = camera->WorldToScreenPoint(t->transform().TransformPoint(offset));
      // A point behind the camera can still project to a place on the screen, so the depth decides
      // before the position is used.
      visible = p.z > 0;
      if (visible) rt->anchoredPosition = rt->canvas()->ScreenToCanvas({p.x, p.y});
    }
    // SetActive is called only when the state changes, not every frame.
    if (GameObject* s = shown.get(); s && s->activeSelf() != visible) s->SetActive(visible);
  }
};

// --- interface ---

void RebuildOpeningTimeline() {
  // The save hooks call this before they start or skip the cutscene, so the director gets a
  // freshly built timeline instead of the one assigned while the scene was being built. Without a
  // cutscene or a director nothing happens.
  if (!CutsceneInput::Instance || !CutsceneInput::Instance->director) return;
  CutsceneInput::Instance->director->playableAsset = BuildOpeningTimeline();
}

// --- the save game's seams ---

void FillSaveHooks() {
  // The hooks look up each Instance when called and capture nothing. They may therefore be called
  // while there is no player, cutscene or planet manager, and then do nothing or return a neutral
  // value such as a zero position.
  SaveHooks& h = SaveSystem::hooks();
  h.player.inShip = [] { return Player::Instance && Player::Instance->currentShip; };
  h.player.position = [] { return Player::Instance ? Player::Instance->GetPosition() : Vector3(0); };
  // The planet path keeps its rotation as Euler angles while the save works with quaternions. This
  // converts one way and setPose converts back, so the two must stay a matching pair. Without a
  // player or path the result is the identity rotation.
  h.player.rotation = [] {
    return Player::Instance && Player::Instance->planetPath
               ? Quat::Euler(Player::Instance->planetPath->GetRotation())
               : Quaternion(1, 0, 0, 0);
  };
  h.player.spawnPoint = [] { return Player::Instance ? Player::Instance->spawnPoint : Vector3(0); };
  h.player.setPose = [](const Vector3& p, const Quaternion& r) {
    if (!Player::Instance) return;
    if (Player::Instance->playerTransform) Player::Instance->playerTransform->SetPosition(p);
    if (Player::Instance->planetPath)
      Player::Instance->planetPath->SetRotation(Quat::EulerAngles(r));
  };
  h.player.setSpawnpoint = [](const Vector3& p) {
    if (Player::Instance) Player::Instance->SetSpawnpoint(p);
  };
  h.player.respawnAtSpawnPoint = [] {
    if (Player::Instance) Player::Instance->Respawn();
  };
  h.player.setVisible = [](bool visible) {
    if (Player::Instance) Player::Instance->gameObject().SetActive(visible);
  };
  h.player.enterNearestPlanet = [](const Vector3& p) {
    if (Player::Instance) Player::Instance->EnterPlanet(PlanetManager::GetNearPlanet(p), p);
  };
  h.cutscene.start = [] {
    RebuildOpeningTimeline();
    if (CutsceneInput::Instance) CutsceneInput::Instance->StartCutscene();
  };
  h.cutscene.skip = [] {
    if (!CutsceneInput::Instance) return;
    // A world with progress gets the opening's end state at once: its crater stays by the
    // spawn point as in the world that watched it.
    if (GameObject* props = Stage().props.get()) props->SetActive(true);
    // The timeline is replaced before the skip, so the skip works on the new one. The argument is
    // false here, while the skip button and the timeline's own end pass true.
    RebuildOpeningTimeline();
    CutsceneInput::Instance->SkipCutscene(false);
  };
  h.camera.follow = [](const Vector3& p) {
    if (InputSystem::instance) InputSystem::instance->FollowCamera(p, 0.0f);
  };
  // An empty result means there is no planet near or it has no spawn point, which the caller can
  // tell apart from a spawn point at the origin.
  h.planets.nearestSpawnpoint = [](const Vector3& p) -> std::optional<Vector3> {
    Planet* planet = PlanetManager::GetNearPlanet(p);
    if (!planet || !planet->planetSpawnpoint) return std::nullopt;
    return planet->planetSpawnpoint->position();
  };
  h.planets.startAllGenerations = [] {
    if (!PlanetManager::Instance) return;
    for (Planet* planet : PlanetManager::Instance->planets)
      if (planet && planet->generator) planet->generator->StartGeneration();
  };
  // One planet below 1 is enough for false: values of 1, 1 and 0.9 mean not done. A planet without
  // a generator, or a scene without a manager, counts as done, so waiting on this cannot hang on
  // something that will never report progress.
  h.planets.allGenerated = [] {
    if (!PlanetManager::Instance) return true;
    for (Planet* planet : PlanetManager::Instance->planets)
      if (planet && planet->generator && planet->generator->LoadingValue < 1.0f) return false;
    return true;
  };
  h.loadingScreenExists = [] { return Loading::Instance != nullptr; };
}

// Once a planet's surface is done its spawn point goes to open ground of the main walkable
// region near the configured direction (terrain may cover the exact point, the nearest
// walkable ground may be a pocket no path leaves, or a cliff foot where the plateau hides
// the astronaut from the camera). The first planet also receives the
// astronaut when the scene was started on its own; entered through the loading sequence, the
// save puts it where it belongs once every planet is done.
void PlaceSpawnpoint(Planet& planet, bool receivesPlayer) {
  if (!planet.planetSpawnpoint) return;
  // Settling comes before the position is read below; otherwise the astronaut would enter at the
  // unsettled point.
  planet.SettleSpawnpoint();
  // With a loading screen or an already loaded save the astronaut is left alone, since entering
  // the planet here would override the pose the save gave.
  if (receivesPlayer && Player::Instance && !Loading::Instance && !SaveSystem::IsLoaded()) {
    const Vector3 at = planet.planetSpawnpoint->position();
    Player::Instance->EnterPlanet(&planet, at);
  }
}

void BuildGameplay(Scene&) {
  const ContentDatabase& content = ContentDatabase::Game();
  UIRuntime::Install();

  // Sunlight and the sun itself, far off along where the light comes from.
  const Vector3 sunForward = Vec3::Normalize(content.System().SunForward);
  RenderSettings::sunDirection = sunForward;
  RenderSettings::ambientLight = {0.34f, 0.36f, 0.46f, 1.0f};
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetRotation(Quat::LookRotation(sunForward, {0, 1, 0}));
  sun->AddComponent<Light>()->intensity = 1.05f;
  sun->AddComponent<Sun>();  // solar panels read the light's direction from it
  // The light travels along sunForward, so the visible ball lies the opposite way: a forward of
  // (0, -1, 0) puts it at (0, 900, 0). That is well inside the cameras' far plane of 3000. The
  // cutscene stage gets the same position.
  const Vector3 sunPosition = -sunForward * 900.0f;
  MeshObject("SunGlow", nullptr, PropMesh().Ball(Vector3(0), Vector3(45), 2, {255, 226, 150}).Finish("Sun"),
             Unlit(Color::white()))
      ->transform()
      .SetPosition(sunPosition);

  // What the planets place: ores, crates, plants, props, landmarks.
  RegisterObjectTemplates(content);

  // The planets and their registry.
  if (!PlanetGenerator::hooks().selectedWorldSeed)
    PlanetGenerator::hooks().selectedWorldSeed = [] {
      // The world is read when the hook is called, so one selected after this build still counts;
      // without one the seed is 0. A hook installed earlier is kept.
      return WorldSelector::SelectedWorld ? WorldSelector::SelectedWorld->Seed : 0;
    };
  // The root stays inactive until every planet is in the manager's list and has its callback, so
  // nothing below it starts half wired.
  GameObject* planetsRoot = GameObject::Create("Planets", nullptr, false);
  auto* manager = planetsRoot->AddComponent<PlanetManager>();
  std::vector<int> graphIndices;
  for (const PlanetDef& def : content.Planets()) {
    // Each planet gets a material of its own, so the puddle values set below affect that planet
    // alone.
    auto material = Material::Create(ShaderKind::Lit);
    material->name = "Planet";
    material->SetFloat("_facetShade", 0.07f);  // flat ground shows its facets
    GameObject* go = CreatePlanetObject(def, material, &planetsRoot->transform());
    Planet* planet = go->GetComponent<Planet>();
    // This has to be read before the planet is pushed below: the list is empty only for the first
    // one, and only that one may receive the astronaut.
    const bool first = manager->planets.empty();
    const int graph = def.planetID;
    // Generation finishes later, when the planet may already be destroyed. The callback holds a
    // Ref and checks it instead of keeping the raw pointer.
    Ref<GameObject> alive(go);
    planet->generator->spawnerStartProcess = [alive, first] {
      if (GameObject* g = alive.get())
        if (Planet* p = g->GetComponent<Planet>()) PlaceSpawnpoint(*p, first);
    };
    if (def.weather) {
      // The puddles' resting values until the first rain.
      material->SetFloat("_puddlesScale", 0.55f);
      material->SetFloat("_puddlesFactor", 0.0f);
      const int32_t worldSeed = WorldSelector::SelectedWorld ? WorldSelector::SelectedWorld->Seed : 0;
      // Adding the planet id gives planets of one world different weather seeds: with world seed
      // 424242, planets 1 and 2 get 424243 and 424244.
      BuildPlanetWeather(*go, *def.weather, worldSeed + def.planetID);
    }
    manager->planets.push_back(planet);
    graphIndices.push_back(graph);
  }
  planetsRoot->SetActive(true);
  AddRainDebugKey();
  if (manager->planets.empty()) {
    Log::Error("No planets in the content: the gameplay scene is empty");
    // Leaving here means no camera, canvas, modes or save system, and the registered parts do not
    // run. The code below relies on at least one planet, as it takes the front of both lists.
    return;
  }
  Planet& firstPlanet = *manager->planets.front();

  // Cameras: the rig orbits the planet centre and places the main camera.
  GameObject* cameraObject = GameObject::Create("Main Camera");
  auto* mainCamera = cameraObject->AddComponent<Camera>();
  mainCamera->farClipPlane = 3000;
  mainCamera->backgroundColor = {0.01f, 0.015f, 0.04f, 1};
  GameObject* rigObject = GameObject::Create("PlanetCamera", nullptr, false);
  auto* rig = rigObject->AddComponent<VirtualCamera>();
  rig->outputCamera.Reset(mainCamera);
  rig->cameraDistance = 75;
  rig->m_XAxis.speed = 0.03f;
  rig->m_XAxis.invert = false;  // the ground follows the finger
  rig->m_YAxis.speed = 0.03f;
  rig->m_YAxis.invert = true;
  // The vertical limits stop 5 degrees short of the poles, where an orbiting view would line up
  // with its up axis and lose a stable orientation.
  rig->m_YAxis.minValue = -85;
  rig->m_YAxis.maxValue = 85;
  rig->damping = {0.3f, 0.3f, 0};
  rig->m_Lens.FieldOfView = 60;
  rig->m_Lens.FarClipPlane = 3000;
  rig->SetFollow(&firstPlanet.transform());
  rig->SetLookAt(&firstPlanet.transform());
  rigObject->SetActive(true);

  // graphIndices was filled in step with the manager's planets, so its front is the navigation
  // graph of the first planet, the one the astronaut is built on.
  Player* player = BuildPlayerObject(firstPlanet, graphIndices.front(), content.Player());

  // The interface: the touch surface first, so every panel lies above it.
  GameObject* canvasObject = GameObject::Create("Canvas", nullptr, false);
  auto* canvas = canvasObject->AddComponent<Canvas>();
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  // All sizes and offsets below are in units of this 800 x 450 canvas. On a 1600 x 900 screen both
  // ratios are 2, so a 56-unit button covers 112 pixels.
  scaler->referenceResolution = {800, 450};
  scaler->matchWidthOrHeight = 0.5f;
  canvasObject->SetActive(true);
  EventSystem::Ensure();
  RectTransform* ui = &canvas->rectTransform();

  RectTransform* touchRect = CreateUIElement("TouchField", ui);
  touchRect->Stretch();
  // The image is fully transparent but remains a raycast target, which lets the field receive
  // presses that no element above it takes.
  touchRect->gameObject().AddComponent<Image>()->color = {0, 0, 0, 0};
  auto* touch = touchRect->gameObject().AddComponent<InputTouch>();
  touch->sensitivity = 1.0f;
  touch->zoomFactor = 2.0f;  // keeps a close camera from spinning past the finger

  // The mined ore's remaining health, a ring over its marker.
  {
    RectTransform* anchor = CreateUIElement("ResourceFill", ui);
    // ScreenAnchor writes positions measured from the canvas's lower left corner, so the anchors
    // must sit there.
    anchor->anchorMin = anchor->anchorMax = {0, 0};
    anchor->sizeDelta = {44, 44};
    auto* follow = anchor->gameObject().AddComponent<ScreenAnchor>();
    follow->target = player->targetResources;
    // The offset is in the marker's own space, so the ring floats along the marker's up axis on
    // whichever side of the planet it stands.
    follow->offset = {0, 2.5f, 0};
    RectTransform* ring = CreateUIElement("Fill", anchor, false);
    ring->Stretch();
    Image* back = ring->gameObject().AddComponent<Image>();
    back->color = {0, 0, 0, 0.45f};
    // Half of the 44-unit side turns the square into a disc. The fill inside is inset by 5 on each
    // side, leaving 34 units across and a dark rim.
    back->cornerRadius = 22;
    back->raycastTarget = false;
    RectTransform* fillRect = CreateUIElement("Amount", ring);
    fillRect->Stretch({5, 5}, {5, 5});
    Image* fill = fillRect->gameObject().AddComponent<Image>();
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    fill->color = {1.0f, 0.82f, 0.2f, 1};
    fill->raycastTarget = false;
    follow->shown.Reset(&ring->gameObject());
    player->targetFillResources = fill;
  }

  // The three panels start hidden because each is listed in its mode's modeObjects, and the modes
  // decide which one shows.
  RectTransform* hud = CreateUIElement("PlanetViewPanel", ui, false);
  hud->Stretch();
  RectTransform* pausePanel = CreateUIElement("PausePanel", ui, false);
  pausePanel->Stretch();
  pausePanel->gameObject().AddComponent<Image>()->color = kPanel;
  RectTransform* cutscenePanel = CreateUIElement("CutscenePanel", ui, false);
  cutscenePanel->Stretch();

  // The modes, in the order they register.
  GameObject* modes = GameObject::Create("InputModes", nullptr, false);
  GameObject* viewObject = GameObject::Create("PlanetView", &modes->transform());
  auto* view = viewObject->AddComponent<InputSystem>();
  view->touchField = touch;
  view->mainCamera.Reset(mainCamera);
  view->virtualCamera = rig;
  view->currentPlayer = player;
  // Ground, what can be mined or opened, props (a tap on a tree stops there, not on the ground
  // behind it), enemies and buildings.
  view->targetLayerMask = Layers::Mask(Layers::kPlanet) | Layers::Mask(ObjectLayers::kResources) |
                          Layers::Mask(ObjectLayers::kProps) | Layers::Mask(ObjectLayers::kEnemies) |
                          Layers::Mask(ObjectLayers::kBuildings);
  view->modeObjects.emplace_back(&hud->gameObject());
  GameObject* pauseObject = GameObject::Create("Pause", &modes->transform());
  auto* pause = pauseObject->AddComponent<InputPaused>();
  pause->modeObjects.emplace_back(&pausePanel->gameObject());
  GameObject* cutsceneObject = GameObject::Create("Cutscene", &modes->transform());
  auto* cutscene = cutsceneObject->AddComponent<CutsceneInput>();
  auto* director = cutsceneObject->AddComponent<PlayableDirector>();
  cutscene->director = director;
  cutscene->modeObjects.emplace_back(&cutscenePanel->gameObject());
  // The stage has to be built before the next lines, which take the camera rig and the props from
  // Stage().
  BuildCutsceneStage(nullptr, sunPosition);
  cutscene->cutsceneCamera = Stage().rig;
  cutscene->cutsceneObjects = Stage().props;
  director->playableAsset = BuildOpeningTimeline();
  // The timeline's own end closes it the way the skip control does.
  director->stopped.AddListener([cutscene] { cutscene->SkipCutscene(true); });
  // The key handler sits on the modes' root, not on the pause mode, so it can both open and close
  // the pause.
  modes->AddComponent<PauseKey>()->pause = pause;

  // Planet view: pause and my location.
  HudButton(hud, "PauseButton", "", {0, 1}, {56, 56}, {14, -14},
            [pause] { BaseInputMode::SelectMode(pause); }, "II");
  // HudLayout finds this button and PauseButton by name and sets their final rectangles. A renamed
  // button would keep the place given here.
  HudButton(hud, "MyLocationButton", "gp_mylocation", {1, 0}, {140, 56}, {-14, 14},
            [view] { view->ShowMyLocation(); });

  // Pause: resume, the way back to the menu, orientation.
  {
    RectTransform* title = CreateUIElement("Title", pausePanel);
    title->Place({0.5f, 0.5f}, {400, 50}, {0, 110});
    MenuStyle::AddLocalizedText(title, "gp_paused", 30, TextAnchor::MiddleCenter, kText)->bold =
        true;
    // The three buttons are 50 high and 60 apart, at 40, -20 and -80, which leaves gaps of 10.
    HudButton(pausePanel, "ResumeButton", "gp_resume", {0.5f, 0.5f}, {260, 50}, {0, 40},
              [pause] { pause->Resume(); });
    HudButton(pausePanel, "ExitButton", "gp_menu", {0.5f, 0.5f}, {260, 50}, {0, -20},
              [pause] { pause->ExitToMenu(); });
    HudButton(pausePanel, "OrientationButton", "gp_orientation", {0.5f, 0.5f}, {260, 50},
              {0, -80}, [pause] { pause->ChangeOrientation(); });
  }

  // Cutscene: the skip control, shown after a moment.
  {
    Button* skip = HudButton(cutscenePanel, "SkipButton", "gp_skip", {1, 0}, {150, 48},
                             {-16, 16}, [cutscene] { cutscene->SkipCutscene(true); });
    // The component goes on the panel, which is enabled with the cutscene mode. On the button it
    // would be switched off together with the control it has to reveal.
    auto* reveal = cutscenePanel->gameObject().AddComponent<SkipReveal>();
    reveal->button.Reset(&skip->gameObject());
    reveal->after = content.Cutscene().SkipAfter;
  }

  // The blink that covers the cut from cutscene to planet view.
  {
    RectTransform* blink = CreateUIElement("Blink", ui, false);
    blink->Stretch();
    Image* img = blink->gameObject().AddComponent<Image>();
    img->color = {0, 0, 0, 1};
    img->raycastTarget = false;
    auto* group = blink->gameObject().AddComponent<CanvasGroup>();
    // The blink object stays active all the time, so at rest it must be invisible and let touches
    // through to the panels beneath.
    group->alpha = 0;
    group->blocksRaycasts = false;
    auto* b = blink->gameObject().AddComponent<BlinkUI>();
    b->canvasGroup = group;
    // The cover is fully black from 0.35 to 0.65 of the curve, leaving a stretch rather than a
    // single instant in which the cut is hidden.
    b->blinkCurve = AnimationCurve({{0, 0}, {0.35f, 1}, {0.65f, 1}, {1, 0}});
    blink->gameObject().SetActive(true);
  }

  GameObject* screen = GameObject::Create("ScreenManager", nullptr, false);
  screen->AddComponent<ScreenManager>()->currentCanvasScaler = scaler;
  screen->SetActive(true);
  GameObject* shakerObject = GameObject::Create("Shaker", nullptr, false);
  shakerObject->AddComponent<Shaker>()->camera = rig;
  shakerObject->SetActive(true);

  // The context is a local passed by reference. A part that needs its pointers later must copy
  // them, not keep the reference.
  GameplaySceneContext context{ui, touch, player, mainCamera, rig, modes};
  for (auto& [name, part] : Parts())
    if (part) part(context);

  // The hooks are in place before the modes and the SaveSystem wake up, so neither can find them
  // empty.
  FillSaveHooks();
  // Modes that the parts put under this root wake together with the built-in ones. Activating it
  // before the loop above would register them too early or one by one.
  modes->SetActive(true);

  // Created inactive so that the indicator and the debug world are set before the component first
  // runs.
  GameObject* save = GameObject::Create("SaveSystem", nullptr, false);
  auto* saveSystem = save->AddComponent<SaveSystem>();
  GameObject* indicator = GameplaySaveParts::BuildSaveIndicator(ui);
  saveSystem->saveObjectIndicator.Reset(indicator);
  auto* layout = canvasObject->AddComponent<HudLayout>();
  layout->canvas = canvas;
  layout->hud = hud;
  layout->indicator = indicator->GetComponent<RectTransform>();
  // Apply looks up buttons by name, including those made by parts, so it must follow the loop over
  // the parts. A button added later is not placed until the canvas size or the toast changes.
  layout->Apply();
  // The order of the tests matters because DebugWorldId may create a world on disk. It is reached
  // only without a loading screen and with the flag on.
  if (!Loading::Instance && GameplaySaveParts::DebugWorldWanted())
    saveSystem->debugWorld = GameplaySaveParts::DebugWorldId();
  save->SetActive(true);
}

}  // namespace

// The menu's parts, flatter and smaller, for the 800 x 450 canvas.
Button* HudButton(RectTransform* parent, const std::string& name, const std::string& key,
                  Vector2 anchor, Vector2 size, Vector2 position, std::function<void()> onClick,
                  const std::string& text) {
  RectTransform* rt = MenuStyle::Element(name, parent);
  rt->Place(anchor, size, position);
  // With pivot and anchor equal, the offset runs from a corner of the parent to the same corner of
  // the button. Anchor {0, 1}, size 56 and offset {14, -14} on an 800 x 450 parent give x from 14
  // to 70 and y from 380 to 436.
  rt->pivot = anchor;
  MenuStyle::AddImage(rt, kAccent, 10);
  Button* b = rt->gameObject().AddComponent<Button>();
  // An empty function is not added, as calling one would throw; the caller can add its own
  // listener to the returned button.
  if (onClick) b->onClick.AddListener(std::move(onClick));
  RectTransform* label = MenuStyle::Element("Label", rt);
  label->Stretch({6, 0}, {6, 0});
  Text* t = key.empty()
                ? MenuStyle::AddText(label, text, 18, TextAnchor::MiddleCenter, kText)
                : MenuStyle::AddLocalizedText(label, key, 18, TextAnchor::MiddleCenter, kText);
  t->bold = true;
  return b;
}

RectTransform* HudStrip(RectTransform* parent, const std::string& name, float height,
                        const Color& color) {
  RectTransform* strip = MenuStyle::Element(name, parent);
  strip->anchorMin = {0, 0};
  strip->anchorMax = {1, 0};
  strip->pivot = {0.5f, 0};
  // The anchors already span the parent's width, so a width delta of 0 means exactly as wide as
  // the parent, at any canvas size.
  strip->sizeDelta = {0, height};
  strip->anchoredPosition = {0, 0};
  MenuStyle::AddImage(strip, color);
  return strip;
}

void AddGameplayScenePart(const std::string& name, GameplayScenePart part) {
  for (auto& entry : Parts())
    if (entry.first == name) {
      // Replacing in place keeps the part's position in the run order. A scene that is already
      // built does not change; the new part takes effect at the next build.
      entry.second = std::move(part);
      return;
    }
  Parts().emplace_back(name, std::move(part));
}

void RegisterGameplayScene() { SceneManager::RegisterScene("gameplay", BuildGameplay); }

void BuildGameplayScene(Scene& scene) { BuildGameplay(scene); }

}  // namespace sv
