// The first loop of play on the real scenes, headless: a world made from the menu's world
// selector, entered through the loading sequence, ore tapped the way a finger taps it, mined
// into the inventory, the inventory opened from its button, back to the menu and in again.
#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "input/BaseInputMode.h"
#include "input/CutsceneInput.h"
#include "input/InputSystem.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemNotification.h"
#include "inventory/OreResource.h"
#include "loading/GameplayLoading.h"
#include "persistence/SaveSystem.h"
#include "planet/Planet.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetSpawner.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/Find.h"
#include "platform/storage/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"
#include "player/AIPlanetPath.h"
#include "player/Player.h"
#include "scenes/GameplayLoopFixture.h"
#include "scenes/MiningPart.h"
#include "services/AudioManager.h"

namespace sv::test {
namespace {

class MiningLoopTest : public GameplayLoopTest {
 protected:
  void Enter(const WorldSelector::Config& world) {
    EnterWorld(world);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Player::Instance && InputSystem::instance && InventoryManager::Instance);
  }

  // A finger's tap at a screen pixel (bottom-left origin).
  void Tap(Vector2 p) {
    Input::QueueMouseMove(p);
    Input::QueueMouseButton(0, true, p);
    RunFrames(1);
    Input::QueueMouseButton(0, false, p);
    RunFrames(1);
  }

  // Screen pixel of a world point, if the main camera sees it inside the screen.
  static std::optional<Vector2> OnScreen(const Vector3& world) {
    Camera* camera = InputSystem::instance->mainCamera.get();
    const Vector3 s = camera->WorldToScreenPoint(world);
    if (s.z <= 0 || s.x < 20 || s.y < 20 || s.x > Screen::width() - 20 ||
        s.y > Screen::height() - 20)
      return std::nullopt;
    return Vector2(s.x, s.y);
  }
  // The tap ray from that pixel lands on the ore itself (nothing in front of it).
  static bool TapLandsOn(Vector2 p, OreResource* ore) {
    InputSystem* view = InputSystem::instance;
    const Ray ray = view->mainCamera->ScreenPointToRay(p);
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, InputSystem::kTapRayLength,
                          view->targetLayerMask))
      return false;
    return hit.collider && hit.collider->GetComponentInParent<OreResource>() == ore;
  }

  // No button or panel over the point: the tap reaches the world.
  static bool OnTouchField(Vector2 p) {
    Canvas::ForceUpdateCanvases();
    GameObject* hit = UI::Raycast(p);
    return hit && hit->name == "TouchField";
  }

  // The whole ore nearest the astronaut that a tap can reach, with where to tap it.
  static std::pair<OreResource*, Vector2> TappableOre() {
    std::vector<OreResource*> ores;
    for (OreResource* ore : FindObjectsOfType<OreResource>())
      if (ore->IsEnabled() && !ore->IsDestroyPending()) ores.push_back(ore);
    const Vector3 at = Player::Instance->GetPosition();
    std::sort(ores.begin(), ores.end(), [&](OreResource* a, OreResource* b) {
      return glm::distance(a->transform().position(), at) <
             glm::distance(b->transform().position(), at);
    });
    for (OreResource* ore : ores)
      if (auto p = OnScreen(ore->transform().position());
          p && TapLandsOn(*p, ore) && OnTouchField(*p))
        return {ore, *p};
    // None in view: turn the camera to the nearest ones, as a player drags the view round.
    for (size_t i = 0; i < ores.size() && i < 6; ++i) {
      InputSystem::instance->FollowCamera(ores[i]->transform().position(), 0.0f);
      RunFrames(3);
      if (auto p = OnScreen(ores[i]->transform().position());
          p && TapLandsOn(*p, ores[i]) && OnTouchField(*p))
        return {ores[i], *p};
    }
    return {nullptr, {}};
  }

  static int ItemCount() {
    int n = 0;
    for (const auto& stack : InventoryManager::Instance->InventoryData) n += stack->Count;
    return n;
  }
  static std::map<std::string, int> Stacks() {
    std::map<std::string, int> out;
    for (const auto& stack : InventoryManager::Instance->InventoryData)
      out[stack->Data->id] = stack->Count;
    return out;
  }
  static std::vector<ItemNotification*> Notifications() {
    std::vector<ItemNotification*> out;
    for (ItemNotification* n : FindObjectsOfType<ItemNotification>())
      if (!n->IsDestroyPending()) out.push_back(n);
    return out;
  }
  static AudioSource* Cue(Sounds s) {
    return AudioManager::instance->sources[static_cast<int>(s)].get();
  }
  static AudioSource* Loop(LoopSounds s) {
    return AudioManager::instance->loopSources[static_cast<int>(s)].get();
  }
};

TEST_F(MiningLoopTest, MineFiveItemsOpenTheInventoryLeaveAndFindEverythingOnReturn) {
  auto world = WorldSelector::CreateWorld("Quarry", 4242);
  ASSERT_TRUE(world);
  LoadMenu();
  // The sound cues live with the service objects, the music loop on the music volume.
  ASSERT_NE(AudioManager::instance, nullptr);
  ASSERT_EQ(AudioManager::instance->sources.size(), static_cast<size_t>(kSoundCount));
  ASSERT_EQ(AudioManager::instance->loopSources.size(), static_cast<size_t>(kLoopSoundCount));
  EXPECT_TRUE(AudioManager::instance->music->isPlaying());
  EXPECT_EQ(AudioManager::instance->music->outputAudioMixerGroup, AudioMixerGroup::Music);
  for (const auto& source : AudioManager::instance->sources) EXPECT_TRUE(source->clip);

  Enter(*world);
  // Every planet stocks itself from content; a new world opens with its cutscene.
  for (Planet* p : PlanetManager::Instance->planets)
    EXPECT_NE(p->gameObject().GetComponent<PlanetSpawner>(), nullptr) << p->planetName;
  EXPECT_EQ(BaseInputMode::IndexOf(InventoryManager::Instance),
            BaseInputMode::IndexOf(CutsceneInput::Instance) + 1);
  ASSERT_TRUE(CutsceneInput::Instance->IsPlaying());
  CutsceneInput::Instance->SkipCutscene(true);
  RunSeconds(11.0f);  // the blink, the camera turn, and the spawners' first top-up
  ASSERT_EQ(BaseInputMode::SelectedMode(), InputSystem::instance);
  Player* player = Player::Instance;
  {
    // The "+N" column lies under the pause screen, the mining ring and the HUD, and clear
    // of the HUD's buttons.
    Transform& ui = *InventoryManager::Instance->itemNotificationParent->transform().parent();
    const int notes = ui.Find("ItemNotifications")->GetSiblingIndex();
    for (const char* over : {"PausePanel", "ResourceFill", "PlanetViewPanel", "InventoryPanel"})
      EXPECT_LT(notes, ui.Find(over)->GetSiblingIndex()) << over;
    Canvas::ForceUpdateCanvases();
    const Rect column = InventoryManager::Instance->itemNotificationParent
                            ->GetComponent<RectTransform>()->screenRect();
    for (Button* b : FindObjectsOfType<Button>()) {
      const Rect r = b->GetComponent<RectTransform>()->screenRect();
      const Rect both = r.Intersect(column);
      EXPECT_EQ(both.width * both.height, 0.0f) << b->gameObject().name;
    }
  }

  // Tap ore until five items are in and one ore has broken: the astronaut walks over,
  // connects within 4 units and mines one unit a second with the laser, the ore's bits
  // flying to it, "+N" with the item's icon for each gain.
  EXPECT_EQ(ItemCount(), 0);
  int taps = 0;
  bool sawLaser = false, sawStream = false, sawLoop = false, sawNotice = false, sawWalk = false;
  OreResource* broken = nullptr;
  Vector3 tappedFrom(0);
  for (int frame = 0; frame < 60 * 60 && (ItemCount() < 5 || !broken); ++frame) {
    if (!player->destinationResource()) {
      auto [ore, at] = TappableOre();
      ASSERT_NE(ore, nullptr) << "no ore in sight after " << taps << " taps";
      tappedFrom = player->GetPosition();
      Tap(at);
      ++taps;
      ASSERT_EQ(player->destinationResource(), ore);
      continue;
    }
    OreResource* ore = static_cast<OreResource*>(player->destinationResource());
    const bool wasConnected = player->resourceConnected();
    const float health = ore->health;
    RunFrames(1);
    if (player->resourceConnected()) {
      EXPECT_LT(glm::distance(player->GetPosition(), ore->GetTargetPosition()),
                Player::kConnectDistance);
      if (!wasConnected &&
          glm::distance(tappedFrom, ore->GetTargetPosition()) >= Player::kConnectDistance)
        sawWalk = glm::distance(player->GetPosition(), tappedFrom) > 1.0f;
      sawLaser |=
          player->IsLaserShown() && player->laserLine->GetPosition(1) == ore->GetTargetPosition();
      sawLoop |= Loop(ore->collectSound)->isPlaying();
      if (ore->collectParticle && ore->collectParticle->particleCount() > 0) {
        // The stream heads for the astronaut, not away from the ore.
        Vector3 v(0);
        for (const auto& p : ore->collectParticle->particles()) v += p.velocity;
        const Vector3 toPlayer =
            player->forceField->transform().position() - ore->transform().position();
        sawStream |= glm::dot(v, toPlayer) > 0;
      }
    }
    if (ore->health < health) {
      const auto notes = Notifications();
      ASSERT_FALSE(notes.empty());
      const ItemNotification* last = notes.back();
      EXPECT_EQ(last->itemText->text, "+" + std::to_string(ore->itemToCollect.Count));
      EXPECT_NE(last->itemImage->texture, 0u);  // the item's icon
      sawNotice = true;
    }
    if (!ore->IsEnabled()) {
      // Broken: burst, cue, model off, the player's target dropped, the loop silent.
      broken = ore;
      EXPECT_TRUE(ore->breakParticle->isPlaying());
      EXPECT_TRUE(Cue(Sounds::rockBroke)->isPlaying());
      EXPECT_FALSE(ore->model->activeSelf());
      EXPECT_EQ(player->destinationResource(), nullptr);
      EXPECT_FALSE(Loop(ore->collectSound)->isPlaying());
      EXPECT_FALSE(player->IsLaserShown());
    }
  }
  ASSERT_GE(ItemCount(), 5);
  ASSERT_NE(broken, nullptr);
  EXPECT_TRUE(sawWalk);
  EXPECT_TRUE(sawLaser);
  EXPECT_TRUE(sawStream);
  EXPECT_TRUE(sawLoop);
  EXPECT_TRUE(sawNotice);
  RunSeconds(30.5f);
  EXPECT_TRUE(broken->IsEnabled());  // whole again 30 s later
  EXPECT_TRUE(broken->model->activeSelf());

  // A minute of play writes the save by itself.
  const auto saveFile =
      *WorldSelector::WorldFolderPath(world->FolderId) / WorldSelector::kWorldDataFile;
  for (int i = 0; i < 60 * 60 && !std::filesystem::exists(saveFile); ++i) RunFrames(1);
  EXPECT_NE(ReadFile(saveFile).find("\"inventoryData\":[{\"itemID\""), std::string::npos);

  // Back at the ore: the astronaut is mining when the inventory opens and the world is left.
  {
    auto [ore, at] = TappableOre();
    ASSERT_NE(ore, nullptr);
    Tap(at);
    for (int i = 0; i < 60 * 15 && !player->resourceConnected(); ++i) RunFrames(1);
    ASSERT_TRUE(player->resourceConnected());
    EXPECT_TRUE(Loop(ore->collectSound)->isPlaying());
  }

  // The inventory opens from its button on the planet-view panel, one slot per stack.
  Button* button = MiningPart::InventoryButton();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->gameObject().activeInHierarchy());
  RunFrames(1);
  Tap(button->GetComponent<RectTransform>()->screenRect().center());
  InventoryManager* inventory = InventoryManager::Instance;
  ASSERT_TRUE(inventory->ModeEnabled());
  EXPECT_EQ(inventory->InventorySlots.size(), inventory->InventoryData.size());
  EXPECT_TRUE(Cue(Sounds::clickButton)->isPlaying());
  EXPECT_TRUE(Cue(Sounds::click)->isPlaying());  // the carousel's selection
  RunFrames(30);
  // The selected slot stands in the middle of the carousel.
  ASSERT_FALSE(inventory->InventorySlots.empty());
  const Rect view = inventory->scrollSnap->GetComponent<RectTransform>()->screenRect();
  const Rect slot = inventory->InventorySlots[0]->GetComponent<RectTransform>()->screenRect();
  EXPECT_NEAR(slot.center().x, view.center().x, 2.0f);

  const std::map<std::string, int> stacks = Stacks();
  const Vector3 position = player->GetPosition();
  const Vector3 rotation = player->planetPath->GetRotation();
  const Quaternion worldRotation = player->transform().rotation();
  BackToMenu();
  // Nothing mines in the menu: the loop went with the ore.
  for (const auto& loop : AudioManager::instance->loopSources) EXPECT_FALSE(loop->isPlaying());
  // What the way out saved (mining went on for a moment after the snapshot above).
  Json file;
  ASSERT_TRUE(json::TryParse(ReadFile(saveFile), file));
  std::map<std::string, int> saved;
  for (const Json& record : file["inventoryData"]) saved[record["itemID"]] = record["count"];
  for (const auto& [id, count] : stacks) EXPECT_GE(saved[id], count) << id;

  // In again: the inventory as it was, without notifications, the astronaut where it stood
  // and turned as it was.
  Enter(*WorldSelector::GetConfigByFolderId(world->FolderId));
  EXPECT_EQ(takenQuest, 1);
  EXPECT_FALSE(CutsceneInput::Instance->IsPlaying());
  EXPECT_EQ(Stacks(), saved);
  EXPECT_TRUE(Notifications().empty());
  player = Player::Instance;
  RunSeconds(1.0f);
  EXPECT_TRUE(player->gameObject().activeSelf());
  EXPECT_LT(glm::distance(player->GetPosition(), position), 0.02f);
  for (int axis = 0; axis < 3; ++axis) {
    const float d =
        std::fmod(std::fabs(player->planetPath->GetRotation()[axis] - rotation[axis]), 360.0f);
    EXPECT_LT(std::min(d, 360.0f - d), 0.02f) << "axis " << axis;
  }
  EXPECT_GT(std::fabs(glm::dot(player->transform().rotation(), worldRotation)), 0.9999f);
}

}  // namespace
}  // namespace sv::test
