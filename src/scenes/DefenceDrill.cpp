/*
 * Registers the "defence-drill" scene: the normal gameplay scene plus a component that stages a
 * worm attack and then a small base, logging and photographing what happens. The component moves
 * through its steps in one direction: waiting for play, the worm, the astronaut's death, then the
 * base, where it stays. Staging methods create objects from templates, and Watch compares them
 * with the values remembered from the previous frame. Pictures go through a queue of due times
 * that Update empties. Staged objects are held by Ref, so one that has been destroyed reads as
 * null.
 */
#include "scenes/DefenceDrill.h"

#include <filesystem>

#include <fmt/format.h>

#include "buildings/BeaconBuilding.h"
#include "buildings/BeaconInput.h"
#include "buildings/BuildSystem.h"
#include "buildings/TurretBuilding.h"
#include "content/ContentDatabase.h"
#include "enemies/RedSphereMove.h"
#include "enemies/Worm.h"
#include "input/InputSystem.h"
#include "inventory/InventoryManager.h"
#include "inventory/LootBox.h"
#include "planet/Planet.h"
#include "planet/PlanetGenerator.h"
#include "platform/log/Log.h"
#include "platform/nav/NavGraphs.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "platform/ui/InputField.h"
#include "player/HealthManager.h"
#include "player/Player.h"
#include "scenes/BuildingTemplates.h"
#include "scenes/GameplayScene.h"

namespace sv {
namespace {

class DefenceDrill : public Component {
 public:
  void Update() override {
    Player* player = Player::Instance;
    if (!player) return;
    // The queue is read before the step runs, so a picture queued in this Update is requested in
    // the next one at the earliest, even with a delay of 0.
    TakeDuePictures();
    switch (step_) {
      case Step::WaitForPlay:
        // The order matters: the planet is checked before its generator is read, and settle_ grows
        // only in frames where everything before it holds. The worm thus comes after more than one
        // second of play with a loaded planet.
        if (InputSystem::instance && InputSystem::instance->ModeEnabled() &&
            player->GetCurrentPlanet() &&
            player->GetCurrentPlanet()->generator->LoadingValue >= 1.0f &&
            (settle_ += Time::deltaTime()) > 1.0f) {
          StageWorm(*player);
          step_ = Step::Worm;
        }
        break;
      case Step::Worm:
        // This worm does not give up: each pass through the astronaut ends its chase, and
        // once it is some way off it turns back, until the astronaut falls.
        if (Worm* w = worm_.get();
            w && !player->IsDeath() && !w->followPlayer &&
            glm::distance(w->wormParts.front()->position(), player->GetPosition()) > 7.0f)
          w->followPlayer = true;
        // lastHealth_ is the lowest health seen since the worm was staged, so regained health
        // brings no log line.
        if (HealthManager* h = HealthManager::Instance; h && h->health() < lastHealth_) {
          Log::Info(fmt::format("Drill: bitten, health {}", h->health()));
          // True for the first bite from full health. With a maximum of 100, a drop from 100 to 80
          // is photographed, while the next from 80 to 60 is only logged.
          if (lastHealth_ >= h->maxHealth()) Picture("defence-bite", 0);
          lastHealth_ = h->health();
        }
        if (player->IsDeath()) {
          Log::Info("Drill: the astronaut died");
          Picture("defence-dead", 0.6f);
          step_ = Step::Dead;
        }
        break;
      case Step::Dead:
        if (!player->IsDeath()) {
          Log::Info("Drill: respawned with " + Stacks());
          Picture("defence-respawn", 1.5f);
          // The worm is removed before the base is set up, so it cannot hunt the respawned
          // astronaut among the buildings.
          if (GameObject* w = worm_ ? &worm_->gameObject() : nullptr) Destroy(w);
          StageBase(*player);
          step_ = Step::Base;
        }
        break;
      case Step::Base:
        Watch(*player);
        break;
    }
  }

 private:
  enum class Step { WaitForPlay, Worm, Dead, Base };

  // Lists the filled slots in inventory order, such as "Stone 1, IronOre 2", and skips empty ones.
  // The result is never an empty string, which lets Watch use an empty stacks_ to mean that
  // nothing has been recorded yet.
  static std::string Stacks() {
    std::string out;
    if (InventoryManager* inventory = InventoryManager::Instance)
      for (const auto& s : inventory->InventoryData)
        if (s && s->Data)
          out += fmt::format("{}{} {}", out.empty() ? "" : ", ", s->Data->Name, s->Count);
    return out.empty() ? "nothing" : out;
  }

  // Ground about `distance` from the astronaut toward `screen` (x right, y up on screen).
  Vector3 Ground(const Player& player, float distance, Vector2 screen) const {
    // The camera's right and up axes are flattened onto the ground plane at the astronaut, mixed
    // by `screen` and normalised, so only the direction of `screen` counts. With distance 9 and
    // {1, 0.3} the point lies about 8.6 to the right and 2.6 up the screen. The astronaut must be
    // on a planet and a main camera must exist.
    Planet* planet = player.GetCurrentPlanet();
    const Vector3 at = player.GetPosition();
    const Vector3 up = planet->GetNormalFromPoint(at);
    const Transform& eye = Camera::main()->transform();
    const Vector3 right = Vec3::Normalize(Vec3::ProjectOnPlane(eye.right(), up));
    const Vector3 ahead = Vec3::Normalize(Vec3::ProjectOnPlane(eye.up(), up));
    const Vector3 toward = Vec3::Normalize(right * screen.x + ahead * screen.y);
    // The step runs along a flat plane while the planet curves away, so the point is moved to the
    // nearest one on the planet's navigation graph. If there is none, the flat point is used as it
    // is.
    const NavNearest n =
        NavGraphs::Find(planet->generator->planetID)->GetNearest(at + toward * distance);
    return n.valid() ? n.point : at + toward * distance;
  }

  void StageWorm(Player& player) {
    InventoryManager* inventory = InventoryManager::Instance;
    // The stacks are handed out before the log line at the end, so that line and the one after
    // respawning show what was carried before and after the death.
    for (auto [name, count] : {std::pair{"Stone", 1}, {"IronOre", 2}, {"CopperOre", 7}})
      if (inventory)
        inventory->AddItem(InventoryItemData(ItemCatalogue::GetItemByName(name), count), false);
    Planet* planet = player.GetCurrentPlanet();
    // In the open, where its points are (3 units over the ground), so it is seen coming.
    const Vector3 ground = Ground(player, 9, {1, 0.3f});
    const Vector3 at = ground + planet->GetNormalFromPoint(ground) * Worm::kHover;
    GameObject* go = Instantiate(Templates::Get("worm"), at, Quat::identity());
    worm_.Reset(go ? go->GetComponent<Worm>() : nullptr);
    // Sets the starting point for the bite check. Without a HealthManager the huge initial value
    // remains, and the first health read later counts as a drop.
    if (HealthManager::Instance) lastHealth_ = HealthManager::Instance->health();
    Log::Info("Drill: a worm comes for the astronaut, who carries " + Stacks());
  }

  // A building of the content's kind as placement leaves it: from its template, standing on
  // the ground, live.
  template <class T>
  T* Build(const Player& player, const char* name, Vector3 ground) {
    // Returns null when the content has no such building or the new object has no T. The caller's
    // Ref is then empty and Watch skips that building.
    const BuildingDef* def = ContentDatabase::Game().FindBuilding(name);
    if (!def) return nullptr;
    const Vector3 normal = player.GetCurrentPlanet()->GetNormalFromPoint(ground);
    GameObject* go = Instantiate(Templates::Get(BuildingTemplateName(*def)),
                                 BuildSystem::SurfacePosition(ground, normal, def->positionOffset),
                                 BuildSystem::SurfaceRotation(normal, def->rotationOffset));
    T* b = go ? go->GetComponent<T>() : nullptr;
    if (!b) return nullptr;
    go->name = std::string("Drill") + name;  // what scripts tap on
    // Called after the object stands in its final place, as initialisation may depend on the
    // position.
    b->InitializeBuilding();
    return b;
  }

  // Directions are as seen on screen: battery, turret and sphere go to the left, beacon and crate
  // to the right. The astronaut must be on a planet, since Ground and Build both read it.
  void StageBase(Player& player) {
    battery_.Reset(Build<ElectricityBase>(player, "Battery", Ground(player, 6, {-1, 0.25f})));
    turret_.Reset(Build<TurretBuilding>(player, "Turret", Ground(player, 4.5f, {-1, -0.7f})));
    // Near enough that walking to them keeps the astronaut in the middle of the view.
    beacon_.Reset(Build<BeaconBuilding>(player, "Beacon", Ground(player, 4.2f, {0.8f, 0.45f})));
    const Vector3 crate = Ground(player, 3.2f, {0.9f, -0.45f});
    GameObject* box = Instantiate(
        Templates::Get("crate_supply"), crate,
        Quat::FromToRotation({0, 1, 0}, player.GetCurrentPlanet()->GetNormalFromPoint(crate)));
    crate_.Reset(box ? box->GetComponent<LootBox>() : nullptr);
    if (box) box->name = "DrillCrate";
    Planet* planet = player.GetCurrentPlanet();
    const Vector3 near = Ground(player, 9, {-1, 0.3f});
    // The navigation point gives only the direction here; the height comes from the planet's
    // radius, measured from its centre.
    const Vector3 at =
        planet->transform().position() + planet->GetNormalFromPoint(near) * planet->GetRadius();
    GameObject* go = Instantiate(Templates::Get("redsphere"), at, Quat::identity());
    sphere_.Reset(go ? go->GetComponent<RedSphereMove>() : nullptr);
    Log::Info(
        "Drill: an empty battery wired to a turret, a red sphere beside them, a beacon and a "
        "crate");
  }

  // Runs every frame in the last step. Each block reports a change once, by a flag or by the last
  // value seen, and passes over an object that is gone.
  void Watch(Player& player) {
    // The bolt's line must be enabled as well as counted, so the picture is queued while a bolt is
    // showing.
    if (RedSphereMove* s = sphere_.get();
        s && s->line && s->line->enabled() && !boltSeen_ && s->boltsThrown() > 0) {
      boltSeen_ = true;
      Log::Info("Drill: a lightning bolt at a target");
      Picture("defence-bolt", 0);
    }
    // Reports jumps only: from 5 to 7 units within a frame is logged, from 5 to 6 is not.
    // lastEnergy_ follows every frame, so a slow charge of one unit at a time stays silent.
    if (ElectricityBase* b = battery_.get(); b && b->energyUnits > lastEnergy_ + 1)
      Log::Info(fmt::format("Drill: the battery holds {}", b->energyUnits));
    if (ElectricityBase* b = battery_.get()) lastEnergy_ = b->energyUnits;
    if (TurretBuilding* t = turret_.get(); t && t->shotsFired() > shots_) {
      // Catches up with the turret's own counter, so several shots between two frames give one
      // line with the latest number. A sphere that is already gone is reported with 0 health.
      shots_ = t->shotsFired();
      const RedSphereMove* s = sphere_.get();
      Log::Info(fmt::format("Drill: the turret fired (shot {}), the sphere has {} health", shots_,
                            s ? s->health : 0.0f));
      if (shots_ == 1) Picture("defence-shot", 0);
    }
    // An empty Ref can mean that the sphere was never created or that it has burst. sphereSeen_
    // tells these apart, and clearing it keeps the message to one.
    if (sphere_.get() == nullptr && sphereSeen_) {
      Log::Info("Drill: the red sphere burst");
      Picture("defence-burst", 0.15f);
      sphereSeen_ = false;
    } else if (sphere_) {
      sphereSeen_ = true;
    }
    if (BeaconBuilding* b = beacon_.get()) {
      // beaconName_ starts empty, so the default name is logged on the first pass. The picture
      // waits for a name other than "Beacon".
      if (b->BeaconName != beaconName_) {
        beaconName_ = b->BeaconName;
        Log::Info("Drill: the beacon is called " + beaconName_);
        if (beaconName_ != "Beacon") Picture("defence-beacon-named", 0.5f);
      }
      // The beacon counts as the respawn point when the player's spawn point lies within 0.01 of
      // it. Keeping the last result limits the log to the moment it becomes true.
      const bool checkpoint = glm::distance(player.spawnPoint, b->transform().position()) < 0.01f;
      if (checkpoint && !checkpoint_) Log::Info("Drill: the beacon is the respawn point");
      checkpoint_ = checkpoint;
    }
    const bool naming = BeaconInput::Instance && BeaconInput::Instance->ModeEnabled();
    if (naming && !naming_) Log::Info("Drill: the beacon mode is open");
    // Waits until the text in the field differs from "Beacon", so the picture shows the mode with
    // a typed name rather than the one it opened with.
    if (naming && BeaconInput::Instance->beaconName &&
        BeaconInput::Instance->beaconName->text() != "Beacon" && !typedSeen_) {
      typedSeen_ = true;
      Picture("defence-beacon-mode", 0.4f);
    }
    naming_ = naming;
    if (LootBox* box = crate_.get(); box && !box->isSpawned && !opened_) {
      opened_ = true;
      Log::Info("Drill: the crate opened");
      Picture("defence-loot", 0.35f);
    }
    const std::string stacks = Stacks();
    if (stacks != stacks_) {
      // The first pass only stores the text, because the respawn message has already listed the
      // same stacks.
      if (!stacks_.empty()) Log::Info("Drill: the inventory holds " + stacks);
      stacks_ = stacks;
    }
  }

  // A picture of this frame (after `delay` seconds) in the screenshot folder.
  void Picture(const std::string& name, float delay) {
    // Stores the absolute due time. The queue is not sorted, so a later request with a shorter
    // delay can be taken first.
    pictures_.push_back({Time::time() + delay, name});
  }
  void TakeDuePictures() {
    // The predicate does the work as well as the test: a due entry is requested and then erased by
    // returning true, so each picture is taken once.
    std::erase_if(pictures_, [](const std::pair<float, std::string>& p) {
      if (Time::time() < p.first) return false;
      Graphics::RequestScreenshot(
          (std::filesystem::path(Graphics::screenshotDir) / (p.second + ".png")).string());
      Log::Info("Drill: picture " + p.second);
      return true;
    });
  }

  Step step_ = Step::WaitForPlay;
  std::vector<std::pair<float, std::string>> pictures_;
  float lastHealth_ = 1e9f;
  bool boltSeen_ = false, naming_ = false, typedSeen_ = false, opened_ = false;
  Ref<LootBox> crate_;
  float settle_ = 0;
  Ref<Worm> worm_;
  Ref<ElectricityBase> battery_;
  Ref<TurretBuilding> turret_;
  Ref<BeaconBuilding> beacon_;
  Ref<RedSphereMove> sphere_;
  int lastEnergy_ = 0, shots_ = 0;
  bool sphereSeen_ = false, checkpoint_ = false;
  std::string beaconName_, stacks_;
};

}  // namespace

void RegisterDefenceDrillScene() {
  SceneManager::RegisterScene("defence-drill", [](Scene& scene) {
    // The gameplay scene is built first and the drill object is added to it, so the drill's Update
    // finds the normal game around it.
    BuildGameplayScene(scene);
    GameObject::Create("DefenceDrill")->AddComponent<DefenceDrill>();
  });
}

}  // namespace sv
