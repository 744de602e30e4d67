#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/UiBindings.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Templates.h"
#include "platform/storage/Json.h"
#include "platform/time/Routine.h"

namespace sv {

// The worlds on the device and the one being played. Each world is a folder
// worlds/<folder id>/ holding "config.txt" (its record) and, once saved, "worlddata.txt".
//
// The folder id is the only handle on a world's files: anything that is not a 36-character
// GUID is refused before it becomes part of a path, and a folder of any other name is not a
// world. The file operations are class-wide so the save game and the play-time counter can
// use them without a menu scene.
class WorldSelector : public Component {
 public:
  struct Config {
    std::string FolderId;
    int32_t Seed = 0;
    int32_t Playtime = 0;  // minutes
    std::string WorldName;
    // Not stored. The folder's "config.txt" did not read: the world is listed so the player
    // can delete it, but it cannot be played or renamed, and the file is left as it is.
    bool damaged = false;
  };

  // Calls into the parts of the game built above this module (menu, loading sequence,
  // ads). The scene builder fills them; unset ones do nothing and no rewarded ad is ready.
  struct Hooks {
    std::function<void(int unit)> openMenuUnit;  // MenuManager.Instance.OpenUnit
    std::function<void()> startLoading;          // GameplayLoading.Instance.StartLoading
    std::function<bool()> canShowRewarded;       // AdsManager.CanShowRewarded
    std::function<void(std::function<void()> onRewarded)> showRewarded;
  };
  static Hooks& hooks();

  static constexpr int kWorldListUnit = 1;
  static constexpr int kWorldSettingsUnit = 2;
  static constexpr const char* kConfigFile = "config.txt";
  static constexpr const char* kWorldDataFile = "worlddata.txt";

  // The newest copy replaces the older one: it holds the freshly loaded menu scene's widgets.
  inline static WorldSelector* Instance = nullptr;
  // The world being edited on the settings screen or being played; empty at start.
  inline static std::optional<Config> SelectedWorld;

  // Scene values.
  Ref<GameObject> contentPanel;  // the world list's entries are created under it
  Prefab entryTemplate;          // carries a WorldInfoDisplay
  ITextField* worldName = nullptr;
  ITextField* worldSeed = nullptr;
  Ref<GameObject> worldSeedRandomButton, worldCreateButton, worldSaveButton, worldDeleteButton;
  Ref<GameObject> freeNewWorld, adNewWorld;

  // File operations.
  static std::filesystem::path WorldsFolderPath();
  // The world's folder, or nothing (logged) when `folderId` is not a world folder id.
  static std::optional<std::filesystem::path> WorldFolderPath(std::string_view folderId);
  static std::string LoadWorld(const std::string& folderId);
  static bool SaveWorld(const std::string& folderId, const std::string& worldData);
  static std::optional<Config> CreateWorld(const std::string& worldNameInput, int32_t seed);
  static bool DeleteWorld(const std::string& folderId);
  static std::vector<Config> GetWorldList();
  static bool UpdateConfig(const Config& config);
  static std::optional<Config> GetConfigByFolderId(const std::string& folderId);
  static void SetSelectedWorld(const std::optional<Config>& config);

  // Menu handlers, bound to the menu scene's buttons.
  void MenuPlay();
  void LoadWorldsList();
  void PlayWorld(const Config& config);
  void CreateWorldMenu();
  void AdCreateWorldMenu();
  void OpenWorldMenu(const std::string& folderId);
  void DeleteWorld();
  void SaveWorldSettings();
  void CreateNewWorld();
  void RandomizeSeed();

  // The longest world name, in characters, wherever a name is given.
  static constexpr int kMaxNameLength = 32;
  // A name as typed, without the spaces around it: empty for a name of spaces only.
  static std::string CleanName(std::string_view text);

  // A seed as typed: a decimal 32-bit signed integer with optional surrounding white space
  // and one leading sign. Nothing else (hex, group separators, overflow) is a seed.
  static std::optional<int32_t> ParseSeed(std::string_view text);
  // "{hours}:{minutes:D2}".
  static std::string FormatPlaytime(int32_t playtime);

  // The play-time counter that the planet view runs while a world is played: one minute of
  // game time, one more minute on the selected world's record.
  static Routine CountPlaytime();
  static void AddPlaytimeMinute();

  void Awake() override;
  void OnDestroy() override;

 private:
  void OpenWorldSettings(const std::string& folderId);
  void AdRewardedCreateWorld();
  void ShowButtons(bool editMode);
  std::vector<Config> RebuildList();
  std::string NameInput() const;
};

SV_JSON_RECORD(WorldSelector::Config, FolderId, Seed, Playtime, WorldName)

}  // namespace sv
