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
#include "menu/SkinCostumization.h"
#include "persistence/SaveSystem.h"
#include "persistence/WorldSelector.h"
#include "planet/Planet.h"
#include "planet/PlanetGenerator.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetObject.h"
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
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRuntime.h"
#include "scenes/models/AstronautModel.h"
#include "scenes/models/GameplayProps.h"
#include "scenes/models/SkinPalette.h"
#include "services/AudioManager.h"

namespace sv {
namespace {

const Color kPanel{0.06f, 0.08f, 0.14f, 0.82f};
const Color kAccent{0.22f, 0.55f, 0.95f, 1.0f};
const Color kText{0.95f, 0.97f, 1.0f, 1.0f};

std::vector<std::pair<std::string, GameplayScenePart>>& Parts() {
  static std::vector<std::pair<std::string, GameplayScenePart>> parts;
  return parts;
}

// Objects the cutscene's timeline is laid over; rebuilt with the scene.
struct CutsceneStage {
  Ref<GameObject> rig;      // moved by the timeline; the camera is its child
  Ref<GameObject> camera;
  Ref<GameObject> props;
  Ref<GameObject> ship, capsule, trail, crater, smoke, castaway;
  Vector3 sunPosition{0};
};
CutsceneStage& Stage() {
  static CutsceneStage stage;
  return stage;
}

// A small tremble of the cutscene camera, started by the shots that carry a shake power.
class CutsceneShake : public Component {
 public:
  void Shake(float power) {
    power_ = power;
    left_ = kLength;
  }
  void LateUpdate() override {
    if (left_ <= 0) {
      transform().SetLocalRotation({1, 0, 0, 0});
      return;
    }
    left_ -= Time::deltaTime();
    const float k = power_ * 0.25f * Mathf::Clamp01(left_ / kLength);
    const float t = Time::time() * 40.0f;
    transform().SetLocalEulerAngles({std::sin(t) * k, std::cos(t * 1.3f) * k, 0});
  }

 private:
  static constexpr float kLength = 0.8f;
  float power_ = 0, left_ = 0;
};

// The skip control appears a moment after the cutscene starts.
class SkipReveal : public Component {
 public:
  Ref<GameObject> button;
  float after = 1.0f;
  void OnEnable() override {
    if (button) button->SetActive(false);
    StartCoroutine(Reveal());
  }

 private:
  Routine Reveal() {
    co_await Seconds{after};
    if (button) button->SetActive(true);
  }
};

// Desktop stand-in for the phone's back button: Esc pauses and resumes.
class PauseKey : public Component {
 public:
  InputPaused* pause = nullptr;
  void Update() override {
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
  Ref<GameObject> shown;  // the element's visible part
  void LateUpdate() override {
    GameObject* t = target.get();
    Camera* camera = Camera::main();
    auto* rt = GetComponent<RectTransform>();
    bool visible = t && t->activeInHierarchy() && camera && rt && rt->canvas();
    if (visible) {
      const Vector3 p = camera->WorldToScreenPoint(t->transform().TransformPoint(offset));
      visible = p.z > 0;
      if (visible) rt->anchoredPosition = rt->canvas()->ScreenToCanvas({p.x, p.y});
    }
    if (GameObject* s = shown.get(); s && s->activeSelf() != visible) s->SetActive(visible);
  }
};

std::shared_ptr<Material> Unlit(const Color& c, BlendMode blend = BlendMode::Opaque) {
  return Material::Create(ShaderKind::Unlit, blend, c);
}

GameObject* MeshObject(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                       std::shared_ptr<Material> material) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<MeshFilter>(std::move(mesh));
  go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
  return go;
}

// --- interface ---

Text* Label(RectTransform* parent, const std::string& text, float size, TextAnchor align) {
  RectTransform* rt = CreateUIElement("Label", parent);
  rt->Stretch({6, 0}, {6, 0});
  Text* t = rt->gameObject().AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = true;
  t->alignment = align;
  t->color = kText;
  return t;
}

Button* MakeButton(RectTransform* parent, const std::string& name, const std::string& text,
                   Vector2 anchor, Vector2 size, Vector2 position, std::function<void()> onClick) {
  RectTransform* rt = CreateUIElement(name, parent);
  rt->Place(anchor, size, position);
  rt->pivot = anchor;
  Image* bg = rt->gameObject().AddComponent<Image>();
  bg->color = kAccent;
  bg->cornerRadius = 10;
  Button* b = rt->gameObject().AddComponent<Button>();
  b->onClick.AddListener(std::move(onClick));
  Label(rt, text, 18, TextAnchor::MiddleCenter);
  return b;
}

// A label that follows the language setting; `key` names its text.
void Localize(Button* button, const char* key) {
  if (Text* label = button->GetComponentInChildren<Text>(true))
    label->gameObject().AddComponent<LocalizedText>()->key = key;
}

// --- the astronaut ---

std::shared_ptr<AnimationClip> Clip(const char* name, float length) {
  auto clip = std::make_shared<AnimationClip>(name, AnimationClip::WrapMode::Loop);
  clip->SetLength(length);
  return clip;
}

void AddAstronautClips(AnimationPlayer& player, const std::string& body) {
  auto idle = Clip("idle", 2.0f);
  idle->AddPositionKey(body, 0, {0, 0, 0}).AddPositionKey(body, 1, {0, 0.025f, 0})
      .AddPositionKey(body, 2, {0, 0, 0});
  idle->AddScaleKey(body, 0, {1, 1, 1}).AddScaleKey(body, 1, {1.01f, 1.02f, 1.01f})
      .AddScaleKey(body, 2, {1, 1, 1});
  idle->AddRotationKey(body, 0, Vector3(0)).AddRotationKey(body, 2, Vector3(0));
  auto run = Clip("run", 0.5f);
  for (int i = 0; i <= 4; ++i) {
    const float t = i * 0.125f;
    run->AddPositionKey(body, t, {0, (i % 2) ? 0.14f : 0.0f, 0});
    run->AddRotationKey(body, t, Vector3(12.0f, 0, (i == 1) ? 5.0f : (i == 3) ? -5.0f : 0.0f));
  }
  run->AddScaleKey(body, 0, {1, 1, 1});
  auto hold = Clip("rightHold", 0.6f);
  hold->AddPositionKey(body, 0, {0, 0, 0}).AddPositionKey(body, 0.3f, {0, 0.02f, 0})
      .AddPositionKey(body, 0.6f, {0, 0, 0});
  hold->AddRotationKey(body, 0, Vector3(-6, -14, 0)).AddRotationKey(body, 0.3f, Vector3(-7, -12, 0))
      .AddRotationKey(body, 0.6f, Vector3(-6, -14, 0));
  hold->AddScaleKey(body, 0, {1, 1, 1});
  player.AddClip(idle);
  player.AddClip(run);
  player.AddClip(hold);
  player.playAutomatically = "idle";
}

void WearSavedSkin(MeshRenderer& renderer) {
  SkinCostumization::CharacterSkinData skin;
  Json j;
  if (json::TryParse(Prefs::GetString(SkinCostumization::kPrefsKey), j)) json::Read(j, skin);
  auto colour = [](int id, int fallback) { return SkinPaletteColor(id, fallback); };
  auto materials = renderer.sharedMaterials;
  if (materials.size() > AstronautModel::kVisorSlot) {
    materials[AstronautModel::kBodySlot] = AstronautModel::ColorMaterial(colour(skin.bodyColor, 0));
    materials[AstronautModel::kVisorSlot] = AstronautModel::ColorMaterial(colour(skin.maskColor, 2));
    renderer.SetSharedMaterials(materials);
  }
}

Player* BuildPlayer(Planet& firstPlanet, int graphIndex, const PlayerDef& def) {
  GameObject* root = GameObject::Create("Player", nullptr, false);
  const Vector3 spawn = firstPlanet.planetSpawnpoint->position();
  root->transform().SetPositionAndRotation(
      spawn, Quat::FromToRotation({0, 1, 0}, firstPlanet.GetNormalFromPoint(spawn)));

  GameObject* model = GameObject::Create("Model", &root->transform());
  MeshRenderer* body = AstronautModel::Create(&model->transform(), "Astronaut");
  WearSavedSkin(*body);
  auto* anim = model->AddComponent<AnimationPlayer>();
  AddAstronautClips(*anim, "Astronaut");

  GameObject* hand = GameObject::Create("RightHand", &root->transform());
  hand->transform().SetLocalPosition({0.46f, 0.72f, 0.22f});
  GameObject* field = GameObject::Create("ForceField", &root->transform());
  field->transform().SetLocalPosition({0, 1.0f, 0});
  auto* forceField = field->AddComponent<ParticleForceField>();

  auto* agent = root->AddComponent<NavAgent>();
  agent->graphIndex = graphIndex;
  agent->speed = def.agentSpeed;
  agent->acceleration = 12.0f;
  agent->updateRotation = false;

  // The destination marker the agent follows, and what shows it.
  GameObject* destination = GameObject::Create("Destination");
  destination->transform().SetPosition(spawn);
  agent->SetTarget(&destination->transform());
  GameObject* marker = MeshObject(
      "DestinationMarker", nullptr,
      PropMesh().Ring({0, 0.08f, 0}, 0.35f, 0.6f, 16, {255, 255, 255}).Finish("DestinationMarker"),
      Unlit({0.3f, 0.95f, 1.0f, 1}));
  marker->SetActive(false);
  GameObject* targetMarker = MeshObject(
      "TargetResources", nullptr,
      PropMesh().Ring({0, 0.1f, 0}, 0.9f, 1.2f, 20, {255, 255, 255}).Finish("TargetResources"),
      Unlit({1.0f, 0.82f, 0.2f, 1}));
  targetMarker->SetActive(false);

  GameObject* pathObject = GameObject::Create("PathLine");
  auto* path = pathObject->AddComponent<LineRenderer>();
  path->startWidth = path->endWidth = 0.3f;
  path->startColor = {0.3f, 0.95f, 1.0f, 0.95f};
  path->endColor = {0.3f, 0.6f, 1.0f, 0.6f};
  path->SetSharedMaterial(Unlit(Color::white(), BlendMode::Transparent));

  GameObject* laserObject = GameObject::Create("Laser");
  auto* laser = laserObject->AddComponent<LineRenderer>();
  laser->startWidth = 0.12f;
  laser->endWidth = 0.22f;
  laser->startColor = {1.0f, 0.35f, 0.2f, 1};
  laser->endColor = {1.0f, 0.8f, 0.3f, 1};
  laser->SetSharedMaterial(Unlit(Color::white()));
  laser->SetEnabled(false);
  GameObject* sparks = GameObject::Create("LaserEnd", nullptr, false);
  auto* laserEnd = sparks->AddComponent<ParticleSystem>();
  laserEnd->main.startLifetime = 0.4f;
  laserEnd->main.startSpeed = 3.0f;
  laserEnd->main.startSize = 0.15f;
  laserEnd->main.startColor = {1.0f, 0.75f, 0.3f, 1};
  laserEnd->emission.rateOverTime = 40;
  laserEnd->shape.shape = ParticleShape::Sphere;

  auto* planetPath = root->AddComponent<AIPlanetPath>();
  planetPath->aiAgent = agent;
  planetPath->rotationAxis = &root->transform();
  planetPath->modelYrotation = &root->transform();
  planetPath->pathLineRenderer = path;
  planetPath->pathLift = 0.15f;
  planetPath->SetAxisObject(&firstPlanet);

  auto* visual = root->AddComponent<EntityVisual>();
  visual->animations.player = anim;
  GameObject* heal = GameObject::Create("Heal", &root->transform());
  heal->transform().SetLocalPosition({0, 0.2f, 0});
  heal->transform().SetLocalEulerAngles({-90, 0, 0});
  auto* healParticles = heal->AddComponent<ParticleSystem>();
  healParticles->main.playOnAwake = false;
  healParticles->main.loop = false;
  healParticles->main.duration = 1.0f;
  healParticles->main.startLifetime = 1.2f;
  healParticles->main.startSpeed = 1.5f;
  healParticles->main.startSize = 0.25f;
  healParticles->main.startColor = {0.4f, 1.0f, 0.5f, 1};
  healParticles->emission.rateOverTime = 0;
  healParticles->emission.bursts = {{0.0f, 30}};
  healParticles->shape.radius = 0.5f;
  visual->healAnimation = healParticles;

  auto* player = root->AddComponent<Player>();
  player->agent = agent;
  player->planetPath = planetPath;
  player->playerTransform = &root->transform();
  player->visual = visual;
  player->forceField = forceField;
  player->targetResources.Reset(targetMarker);
  player->laserEnd = laserEnd;
  player->laserLine = laser;
  player->rightHand = &hand->transform();
  player->destinationTarget = &destination->transform();
  player->destinationMarker.Reset(marker);
  root->SetActive(true);
  return player;
}

// --- the opening cutscene's stage ---

void BuildCutsceneStage(Transform* root) {
  CutsceneStage& s = Stage();
  GameObject* rig = GameObject::Create("CutsceneCamera", root, false);
  GameObject* cam = GameObject::Create("Camera", &rig->transform());
  auto* camera = cam->AddComponent<Camera>();
  camera->depth = 10;
  camera->fieldOfView = 50;
  camera->farClipPlane = 3000;
  camera->backgroundColor = {0.01f, 0.015f, 0.04f, 1};
  cam->AddComponent<CutsceneShake>();
  s.rig.Reset(rig);
  s.camera.Reset(cam);

  GameObject* props = GameObject::Create("CutsceneObjects", root, false);
  s.props.Reset(props);
  Transform* p = &props->transform();
  const Color32 hull{200, 205, 215}, dark{60, 64, 76}, glow{255, 120, 40};
  s.ship.Reset(MeshObject("survey_ship", p,
                          PropMesh()
                              .Box({-1.2f, -0.8f, -4}, {1.2f, 0.8f, 3}, hull)
                              .Ball({0, 0, 3.2f}, {1.1f, 0.75f, 1.8f}, 0, hull)
                              .Box({-5, -0.15f, -2}, {5, 0.15f, 0.5f}, dark)
                              .Box({-0.6f, 0.6f, 1.5f}, {0.6f, 1.1f, 2.8f}, {120, 200, 255})
                              .Box({-1.6f, -0.5f, -5}, {-0.6f, 0.5f, -3.8f}, glow)
                              .Box({0.6f, -0.5f, -5}, {1.6f, 0.5f, -3.8f}, glow)
                              .Finish("survey_ship"),
                          Material::Create(ShaderKind::Lit)));
  s.capsule.Reset(MeshObject("lander_capsule", p,
                             PropMesh()
                                 .Cylinder({0, -0.8f, 0}, 0.6f, 1.1f, 1.1f, 8, dark)
                                 .Cylinder({0, -0.2f, 0}, 1.4f, 1.1f, 0.35f, 8, hull)
                                 .Box({-0.3f, 0.2f, 0.85f}, {0.3f, 0.6f, 1.0f}, {120, 200, 255})
                                 .Finish("lander_capsule"),
                             Material::Create(ShaderKind::Lit)));
  GameObject* trail = GameObject::Create("fire_trail", &s.capsule->transform());
  trail->transform().SetLocalPosition({0, -0.8f, 0});
  trail->transform().SetLocalEulerAngles({90, 0, 0});
  auto* fire = trail->AddComponent<ParticleSystem>();
  fire->main.startLifetime = 0.8f;
  fire->main.startSpeed = 6;
  fire->main.startSize = 0.8f;
  fire->main.startColor = {1.0f, 0.5f, 0.15f, 1};
  fire->emission.rateOverTime = 80;
  fire->colorOverLifetime.enabled = true;
  fire->colorOverLifetime.color = Gradient::Two({1, 0.8f, 0.3f, 1}, {0.4f, 0.1f, 0.05f, 0});
  s.trail.Reset(trail);
  s.crater.Reset(MeshObject(
      "impact_crater", p,
      PropMesh().Ring({0, 0.22f, 0}, 0.0f, 2.2f, 12, {45, 40, 38}).Ring({0, 0.28f, 0}, 2.2f, 3.0f, 12, {90, 80, 70})
          .Finish("impact_crater"),
      Material::Create(ShaderKind::Lit)));
  GameObject* smoke = GameObject::Create("smoke", p);
  auto* puff = smoke->AddComponent<ParticleSystem>();
  puff->main.startLifetime = 3;
  puff->main.startSpeed = 1.2f;
  puff->main.startSize = 1.6f;
  puff->main.startColor = {0.55f, 0.55f, 0.58f, 0.7f};
  puff->emission.rateOverTime = 18;
  puff->colorOverLifetime.enabled = true;
  puff->colorOverLifetime.color = Gradient::Two({0.6f, 0.6f, 0.62f, 0.7f}, {0.8f, 0.8f, 0.8f, 0});
  puff->shape.shape = ParticleShape::Hemisphere;
  puff->shape.radius = 1.5f;
  s.smoke.Reset(smoke);
  GameObject* castaway = GameObject::Create("castaway", p);
  WearSavedSkin(*AstronautModel::Create(&castaway->transform()));
  s.castaway.Reset(castaway);
}

void RebuildOpeningTimeline() {
  if (!CutsceneInput::Instance || !CutsceneInput::Instance->director) return;
  CutsceneInput::Instance->director->playableAsset = BuildOpeningTimeline();
}

// --- the save game's seams ---

void FillSaveHooks() {
  SaveHooks& h = SaveSystem::hooks();
  h.player.inShip = [] { return Player::Instance && Player::Instance->currentShip; };
  h.player.position = [] { return Player::Instance ? Player::Instance->GetPosition() : Vector3(0); };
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
    RebuildOpeningTimeline();
    CutsceneInput::Instance->SkipCutscene(false);
  };
  h.camera.follow = [](const Vector3& p) {
    if (InputSystem::instance) InputSystem::instance->FollowCamera(p, 0.0f);
  };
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
  h.loadingScreenExists = [] { return Loading::Instance != nullptr; };
}

// Once a planet's surface is done its spawn point goes to the walkable ground nearest the
// configured direction (terrain may cover the exact point). The first planet also receives
// the astronaut when the scene was started on its own; entered through the loading sequence,
// the save puts it where it belongs once every planet is done.
void PlaceSpawnpoint(Planet& planet, int graphIndex, bool receivesPlayer) {
  if (!planet.planetSpawnpoint) return;
  if (NavGraph* graph = NavGraphs::Find(graphIndex)) {
    const NavNearest nearest = graph->GetNearest(planet.planetSpawnpoint->position());
    if (nearest.valid()) planet.planetSpawnpoint->SetPosition(nearest.point);
  }
  if (receivesPlayer && Player::Instance && !Loading::Instance && !SaveSystem::IsLoaded()) {
    const Vector3 at = planet.planetSpawnpoint->position();
    Player::Instance->EnterPlanet(&planet, at);
  }
}

void BuildGameplay(Scene&) {
  const ContentDatabase& content = ContentDatabase::Game();
  UIRuntime::Install();
  Stage() = {};

  // Sunlight and the sun itself, far off along where the light comes from.
  const Vector3 sunForward = Vec3::Normalize(content.System().SunForward);
  RenderSettings::sunDirection = sunForward;
  RenderSettings::ambientLight = {0.34f, 0.36f, 0.46f, 1.0f};
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetRotation(Quat::LookRotation(sunForward, {0, 1, 0}));
  sun->AddComponent<Light>()->intensity = 1.05f;
  Stage().sunPosition = -sunForward * 900.0f;
  MeshObject("SunGlow", nullptr, PropMesh().Ball(Vector3(0), Vector3(45), 2, {255, 226, 150}).Finish("Sun"),
             Unlit(Color::white()))
      ->transform()
      .SetPosition(Stage().sunPosition);

  // The planets and their registry.
  if (!PlanetGenerator::hooks().selectedWorldSeed)
    PlanetGenerator::hooks().selectedWorldSeed = [] {
      return WorldSelector::SelectedWorld ? WorldSelector::SelectedWorld->Seed : 0;
    };
  GameObject* planetsRoot = GameObject::Create("Planets", nullptr, false);
  auto* manager = planetsRoot->AddComponent<PlanetManager>();
  std::vector<int> graphIndices;
  for (const PlanetDef& def : content.Planets()) {
    auto material = Material::Create(ShaderKind::Lit);
    material->name = "Planet";
    GameObject* go = CreatePlanetObject(def, material, &planetsRoot->transform());
    Planet* planet = go->GetComponent<Planet>();
    const bool first = manager->planets.empty();
    const int graph = def.planetID;
    Ref<GameObject> alive(go);
    planet->generator->spawnerStartProcess = [alive, graph, first] {
      if (GameObject* g = alive.get())
        if (Planet* p = g->GetComponent<Planet>()) PlaceSpawnpoint(*p, graph, first);
    };
    manager->planets.push_back(planet);
    graphIndices.push_back(graph);
  }
  planetsRoot->SetActive(true);
  if (manager->planets.empty()) {
    Log::Error("No planets in the content: the gameplay scene is empty");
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
  rig->m_YAxis.minValue = -85;
  rig->m_YAxis.maxValue = 85;
  rig->damping = {0.3f, 0.3f, 0};
  rig->m_Lens.FieldOfView = 60;
  rig->m_Lens.FarClipPlane = 3000;
  rig->SetFollow(&firstPlanet.transform());
  rig->SetLookAt(&firstPlanet.transform());
  rigObject->SetActive(true);

  Player* player = BuildPlayer(firstPlanet, graphIndices.front(), content.Player());

  // The interface: the touch surface first, so every panel lies above it.
  GameObject* canvasObject = GameObject::Create("Canvas", nullptr, false);
  auto* canvas = canvasObject->AddComponent<Canvas>();
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {800, 450};
  scaler->matchWidthOrHeight = 0.5f;
  canvasObject->SetActive(true);
  if (!EventSystem::current()) GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  RectTransform* ui = &canvas->rectTransform();

  RectTransform* touchRect = CreateUIElement("TouchField", ui);
  touchRect->Stretch();
  touchRect->gameObject().AddComponent<Image>()->color = {0, 0, 0, 0};
  auto* touch = touchRect->gameObject().AddComponent<InputTouch>();
  touch->sensitivity = 1.0f;
  touch->zoomFactor = 2.0f;  // keeps a close camera from spinning past the finger

  // The mined ore's remaining health, a ring over its marker.
  {
    RectTransform* anchor = CreateUIElement("ResourceFill", ui);
    anchor->anchorMin = anchor->anchorMax = {0, 0};
    anchor->sizeDelta = {44, 44};
    auto* follow = anchor->gameObject().AddComponent<ScreenAnchor>();
    follow->target = player->targetResources;
    follow->offset = {0, 2.5f, 0};
    RectTransform* ring = CreateUIElement("Fill", anchor, false);
    ring->Stretch();
    Image* back = ring->gameObject().AddComponent<Image>();
    back->color = {0, 0, 0, 0.45f};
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
  view->targetLayerMask = ~Layers::Mask(2);  // all but "ignore ray"
  view->modeObjects.emplace_back(&hud->gameObject());
  GameObject* pauseObject = GameObject::Create("Pause", &modes->transform());
  auto* pause = pauseObject->AddComponent<InputPaused>();
  pause->modeObjects.emplace_back(&pausePanel->gameObject());
  GameObject* cutsceneObject = GameObject::Create("Cutscene", &modes->transform());
  auto* cutscene = cutsceneObject->AddComponent<CutsceneInput>();
  auto* director = cutsceneObject->AddComponent<PlayableDirector>();
  cutscene->director = director;
  cutscene->modeObjects.emplace_back(&cutscenePanel->gameObject());
  BuildCutsceneStage(nullptr);
  cutscene->cutsceneCamera = Stage().rig;
  cutscene->cutsceneObjects = Stage().props;
  director->playableAsset = BuildOpeningTimeline();
  // The timeline's own end closes it the way the skip control does.
  director->stopped.AddListener([cutscene] { cutscene->SkipCutscene(true); });
  modes->AddComponent<PauseKey>()->pause = pause;

  // Planet view: pause and my location.
  MakeButton(hud, "PauseButton", "II", {0, 1}, {56, 56}, {14, -14},
             [pause] { BaseInputMode::SelectMode(pause); });
  Localize(MakeButton(hud, "MyLocationButton", "", {1, 0}, {140, 56}, {-14, 14},
                      [view] { view->ShowMyLocation(); }),
           "gp_mylocation");

  // Pause: resume, the way back to the menu, orientation.
  {
    RectTransform* title = CreateUIElement("Title", pausePanel);
    title->Place({0.5f, 0.5f}, {400, 50}, {0, 110});
    Label(title, "", 30, TextAnchor::MiddleCenter)
        ->gameObject().AddComponent<LocalizedText>()->key = "gp_paused";
    Localize(MakeButton(pausePanel, "ResumeButton", "", {0.5f, 0.5f}, {260, 50}, {0, 40},
                        [pause] { pause->Resume(); }),
             "gp_resume");
    Localize(MakeButton(pausePanel, "ExitButton", "", {0.5f, 0.5f}, {260, 50}, {0, -20},
                        [pause] { pause->ExitToMenu(); }),
             "gp_menu");
    Localize(MakeButton(pausePanel, "OrientationButton", "", {0.5f, 0.5f}, {260, 50}, {0, -80},
                        [pause] { pause->ChangeOrientation(); }),
             "gp_orientation");
  }

  // Cutscene: the skip control, shown after a moment.
  {
    Button* skip = MakeButton(cutscenePanel, "SkipButton", "", {1, 0}, {150, 48}, {-16, 16},
                              [cutscene] { cutscene->SkipCutscene(true); });
    Localize(skip, "gp_skip");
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
    group->alpha = 0;
    group->blocksRaycasts = false;
    auto* b = blink->gameObject().AddComponent<BlinkUI>();
    b->canvasGroup = group;
    b->blinkCurve = AnimationCurve({{0, 0}, {0.35f, 1}, {0.65f, 1}, {1, 0}});
    blink->gameObject().SetActive(true);
  }

  GameObject* screen = GameObject::Create("ScreenManager", nullptr, false);
  screen->AddComponent<ScreenManager>()->currentCanvasScaler = scaler;
  screen->SetActive(true);
  GameObject* shakerObject = GameObject::Create("Shaker", nullptr, false);
  shakerObject->AddComponent<Shaker>()->camera = rig;
  shakerObject->SetActive(true);

  GameplaySceneContext context{ui, touch, player, mainCamera, rig, modes};
  for (auto& [name, part] : Parts())
    if (part) part(context);

  FillSaveHooks();
  modes->SetActive(true);

  GameObject* save = GameObject::Create("SaveSystem", nullptr, false);
  save->AddComponent<SaveSystem>();
  save->SetActive(true);
}

}  // namespace

std::shared_ptr<Timeline> BuildOpeningTimeline() {
  const CutsceneDef& def = ContentDatabase::Game().Cutscene();
  CutsceneStage& s = Stage();
  auto tl = std::make_shared<Timeline>();
  tl->duration = def.Duration;
  Planet* planet = PlanetManager::Instance && !PlanetManager::Instance->planets.empty()
                       ? PlanetManager::Instance->planets.front()
                       : nullptr;
  if (!planet || !s.rig) return tl;
  const Vector3 centre = planet->transform().position();
  const float radius = planet->GetRadius();
  const Vector3 spawn = planet->planetSpawnpoint ? planet->planetSpawnpoint->position()
                                                 : centre + Vector3(0, radius, 0);
  const Vector3 up = Vec3::Normalize(spawn - centre);
  Vector3 side = Vec3::Normalize(glm::cross(up, Vec3::Normalize(s.sunPosition - centre)));
  if (!std::isfinite(side.x) || glm::length(side) < 0.5f) side = {1, 0, 0};
  const Vector3 ahead = glm::cross(side, up);
  const Quaternion standUp = Quat::LookRotation(ahead, up);
  // The capsule comes down a few steps from the spawn point, so the astronaut climbs out
  // beside it and the crater stays as a landmark next to where play begins.
  const Vector3 impact = spawn - ahead * 3.5f;

  // Where the props are: the ship crosses high over the spawn side, the capsule falls from
  // it to the spawn point.
  const Vector3 shipA = centre + up * (radius + 70) - side * 120.0f;
  const Vector3 shipB = centre + up * (radius + 45) + side * 15.0f;
  const Vector3 shipC = centre + up * (radius + 40) + side * 160.0f;
  const Vector3 fallMid = centre + Vec3::Normalize(up * 1.0f + side * 0.35f) * (radius + 14);
  auto shipAt = [&](float t) {
    if (t <= 4) return shipA;
    if (t <= 11) return Vec3::Lerp(shipA, shipB, (t - 4) / 7);
    return Vec3::Lerp(shipB, shipC, (t - 11) / 8);
  };
  auto capsuleAt = [&](float t) {
    if (t <= 11) return shipB;
    if (t <= 15) return Vec3::Lerp(shipB, fallMid, (t - 11) / 4);
    if (t <= 19) return Vec3::Lerp(fallMid, impact + up * 0.8f, (t - 15) / 4);
    return impact + up * 0.8f;
  };
  auto focusAt = [&](const std::string& focus, float t) {
    if (focus == "sun") return s.sunPosition;
    if (focus == "survey_ship") return shipAt(t);
    if (focus == "lander_capsule" || focus == "fire_trail") return capsuleAt(t);
    if (focus == "player") return spawn + up * 1.0f;
    return impact;
  };
  auto cameraAt = [&](const CutsceneShotDef& shot, float t, float u) {
    const std::string& c = shot.Camera;
    if (c == "system_wide_push_in")
      return centre + Vec3::Normalize(-up * 0.2f + side * 0.3f + Vec3::Normalize(centre - s.sunPosition)) *
                          Mathf::Lerp(520.0f, 300.0f, u);
    if (c == "side_tracking") return shipAt(t) + ahead * 30.0f + up * 6.0f;
    if (c == "cockpit_close") return shipAt(t) + ahead * 6.0f + up * 2.0f + side * 5.0f;
    if (c == "behind_ship") return capsuleAt(t) - side * 14.0f + up * 8.0f;
    if (c == "low_over_plateaus") return capsuleAt(t) + ahead * 18.0f + up * 4.0f;
    if (c == "ground_at_spawn") return impact + up * 2.5f + ahead * 14.0f + side * 6.0f;
    if (c == "rise_behind_player")
      return spawn - ahead * Mathf::Lerp(5.0f, 9.0f, u) + up * Mathf::Lerp(1.8f, 9.0f, u);
    if (c == "planet_view_framing") {
      const Vector3 from = spawn - ahead * 9.0f + up * 9.0f;
      const Vector3 to = centre + up * (radius + 25.0f);
      return Vec3::Lerp(from, to, u);
    }
    return spawn + up * 20.0f;
  };

  // Keys only at shot boundaries, and the props keyed at the same times: every track eases
  // the same way between keys, so a camera riding along with a prop keeps it in frame.
  Timeline::TransformTrack cam{s.rig};
  for (const CutsceneShotDef& shot : def.shots) {
    for (int k = 0; k <= 2; k += 2) {
      const float u = k / 2.0f;
      const float t = shot.Start + shot.Duration * u - (k == 2 ? 0.001f : 0.0f);
      const Vector3 at = cameraAt(shot, t, u);
      Vector3 look = focusAt(shot.Focus, t) - at;
      if (shot.Camera == "planet_view_framing") look = Vec3::Lerp(focusAt(shot.Focus, t), centre, u) - at;
      cam.keys.push_back({t, at, Quat::LookRotation(look, up)});
    }
    if (shot.Shake > 0 || !shot.Sound.empty()) {
      const float power = shot.Shake;
      const std::string sound = shot.Sound;
      Ref<GameObject> camera = s.camera;
      tl->signals.push_back({shot.Start, [power, sound, camera] {
                               if (power > 0 && camera)
                                 if (auto* shake = camera->GetComponent<CutsceneShake>()) shake->Shake(power);
                               if (auto cue = SoundFromName(sound)) AudioManager::PlaySound(*cue);
                             }});
    }
  }
  tl->transforms.push_back(cam);

  Timeline::TransformTrack ship{s.ship};
  for (float t : {0.0f, 4.0f, 8.0f, 11.0f, 19.0f}) {
    const Vector3 dir = Vec3::Normalize(shipAt(t + 0.5f) - shipAt(t));
    ship.keys.push_back({t, shipAt(t), Quat::LookRotation(dir, up)});
  }
  tl->transforms.push_back(ship);
  Timeline::TransformTrack capsule{s.capsule};
  for (float t : {0.0f, 11.0f, 15.0f, 19.0f, 28.0f}) {
    const Vector3 dir = Vec3::Normalize(capsuleAt(t + 0.5f) - capsuleAt(t) + up * 0.01f);
    capsule.keys.push_back({t, capsuleAt(t), t >= 19 ? standUp : Quat::LookRotation(up, -dir)});
  }
  tl->transforms.push_back(capsule);
  tl->transforms.push_back({s.crater, {{0, impact, standUp}}});
  tl->transforms.push_back({s.smoke, {{0, impact, standUp}}});
  tl->transforms.push_back(
      {s.castaway, {{22, impact + ahead * 1.6f, standUp}, {26, spawn, standUp}}});

  tl->activations.push_back({s.ship, 4, 19, false});
  tl->activations.push_back({s.capsule, 4, 26, false});
  tl->activations.push_back({s.trail, 11, 19, false});
  tl->activations.push_back({s.crater, 19, def.Duration, true});
  tl->activations.push_back({s.smoke, 19, 26, false});
  tl->activations.push_back({s.castaway, 22, def.Duration, false});
  return tl;
}

void AddGameplayScenePart(const std::string& name, GameplayScenePart part) {
  for (auto& entry : Parts())
    if (entry.first == name) {
      entry.second = std::move(part);
      return;
    }
  Parts().emplace_back(name, std::move(part));
}

void RegisterGameplayScene() { SceneManager::RegisterScene("gameplay", BuildGameplay); }

}  // namespace sv
