#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "persistence/SaveData.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Object.h"
#include "platform/storage/Json.h"
#include "platform/time/Routine.h"

namespace sv {

// What the save game needs of a live building. BuildingBase implements it and registers
// itself with SaveSystem::AddBuilding when initialized.
class ISavableBuilding {
 public:
  virtual ~ISavableBuilding() = default;
  virtual BuildingSaveData GetSaveData() const = 0;
  virtual void InitializeBuilding() = 0;
  virtual void LoadExtraData(const std::string& data) = 0;
};

// The savers and loaders of the subsystems built above this module. Each subsystem fills its
// own slot once (from its scene builder or when its manager becomes Instance, going through
// its class-wide Instance so a slot never outlives the object behind it).
//
// A slot left empty means "that subsystem is not here": its part of the file is carried
// over unchanged into the next save, never replaced by defaults.
//
// Load order (fixed): health, buildings, inventory, blueprints, then the quest and the
// player. Save order of the calls: health, blueprints, buildings, inventory, quest, player.
struct SaveHooks {
  struct Health {
    std::function<float()> get;  // HealthManager.Instance.health
    std::function<void(float)> set;
  } health;
  struct Buildings {
    // Builds the catalogue building `id` at the record's position and rotation and returns
    // its building, or null when the catalogue has no such building. The save game then
    // calls InitializeBuilding() and LoadExtraData(Extras), in that order.
    std::function<ISavableBuilding*(const BuildingSaveData&)> instantiate;
  } buildings;
  struct Inventory {
    std::function<std::vector<StackSaveData>()> stacks;  // InventoryData, in order
    // AddItem(stack, withAnimation: false); false when no catalogue item has that id.
    std::function<bool(const StackSaveData&)> add;
  } inventory;
  struct Blueprints {
    std::function<std::vector<std::string>()> names;  // GetAccessedBuildings, their Names
    // AddAccessedBuildingObject(GetBuildingByNameAsBuilding(id), notification: false);
    // false when no catalogue building has that name.
    std::function<bool(const std::string&)> add;
    std::function<void()> updateList;  // BuildSystem.Instance.UpdateList
  } blueprints;
  struct Quests {
    std::function<int32_t()> current;      // QuestBranch.Branches[0].selectedID
    std::function<void(int32_t)> take;     // QuestBranch.Branches[0].TakeQuest
    // The player stands where the save put it: the events of the quests taken on loading
    // (hints round the player) may run now.
    std::function<void()> placed;
    // The side branches under way with their indices, and their restoring (after `take`,
    // which starts those due at the main index over at 0).
    std::function<std::vector<QuestBranchData>()> sideBranches;
    std::function<void(const std::vector<QuestBranchData>&)> takeSideBranches;
  } quests;
  struct Player {
    std::function<bool()> inShip;  // Player.Instance.currentShip is set
    std::function<Vector3()> position;
    std::function<Quaternion()> rotation;
    std::function<Vector3()> spawnPoint;
    std::function<void(const Vector3&, const Quaternion&)> setPose;
    std::function<void(const Vector3&)> setSpawnpoint;
    std::function<void()> respawnAtSpawnPoint;  // RespawnAt(spawnPoint)
    std::function<void(bool)> setVisible;        // the player's scene object
    // EnterPlanet(GetNearPlanet(position), position)
    std::function<void(const Vector3&)> enterNearestPlanet;
  } player;
  struct Cutscene {
    std::function<void()> start;  // CutsceneInput.Instance.StartCutscene
    std::function<void()> skip;   // SkipCutscene(_invokeEvent: false)
  } cutscene;
  struct Camera {
    std::function<void(const Vector3&)> follow;  // InputSystem.instance.FollowCamera(p, 0)
  } camera;
  struct Planets {
    // planetSpawnpoint of the planet nearest to a point; nothing without planets.
    std::function<std::optional<Vector3>(const Vector3&)> nearestSpawnpoint;
    // StartGeneration of every planet in list order, not waiting (gameplay started directly).
    std::function<void()> startAllGenerations;
    // Every planet's generation is done; unset: treated as done.
    std::function<bool()> allGenerated;
  } planets;
  // Loading.Instance exists: the gameplay scene was entered through the loading sequence.
  std::function<bool()> loadingScreenExists;
};

// The save game of the selected world: "worlddata.txt", written whole and atomically, with
// the three previous saves kept beside it (WorldDataFile).
class SaveSystem : public Component {
 public:
  using SaveData = ::sv::SaveData;
  using BlueprintData = ::sv::BlueprintData;
  static constexpr float kSaveInterval = 60.0f;  // seconds of game time
  static constexpr float kIndicatorSeconds = 1.5f;

  inline static SaveSystem* Instance = nullptr;
  // Every initialized live building, in the order they registered.
  inline static std::vector<ISavableBuilding*> buildings;

  // Scene values.
  Ref<GameObject> saveObjectIndicator;
  std::string debugWorld;

  static SaveHooks& hooks();

  // For tools that watch the save (the journey's restarts): `saving` once the text is built,
  // before the file is touched; `saved` once it is in the file; `loaded` once a load has laid
  // the save (or a new world's defaults) over the planets.
  inline static Event<> saving;
  inline static Event<> saved;
  inline static Event<> loaded;

  // True once the current gameplay scene's world has been read from its save.
  static bool IsLoaded() { return isLoaded_; }
  // True when the last LoadGame found the save and every backup unreadable: the world must
  // not be entered (the loading sequence goes back to the menu), and nothing is written.
  static bool LoadFailed() { return loadFailed_; }

  static void AddBuilding(ISavableBuilding* building);
  static void RemoveBuilding(ISavableBuilding* building);

  // Writes the selected world's save; false when nothing was written (not loaded yet, in a
  // ship, no world, or the write failed).
  static bool SaveGame();
  // The last save written is kept for good. A desktop save is kept when its write returns;
  // in the browser it is kept once IndexedDB confirms its copy, a moment later: the save
  // indicator and the way back to the menu wait for that.
  static bool SaveStored();
  // The browser refused to keep the last save (it is tried again); never on the desktop.
  static bool SaveStoreFailed();
  // Saves written since the start (the browser test counts them).
  static int SavesWritten() { return savesWritten_; }
  // Lays the selected world's save over the generated planets. False when the world cannot
  // be entered (see LoadFailed).
  static bool LoadGame();

  // The text SaveGame would write now.
  static std::string BuildSaveText();

  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  Routine SaveLoop();
  Routine HideIndicator(uint64_t change);
  Routine LoadWhenGenerated();
  static void Apply(const SaveData& data, const Json& raw);
  static void ResetCarried();

  inline static bool isLoaded_ = false;
  inline static bool loadFailed_ = false;
  inline static uint64_t savedChange_ = 0;  // the storage change of the last save written
  inline static int savesWritten_ = 0;
  RoutineHandle indicatorRoutine_;
};

}  // namespace sv
