/*
 * Keeps each world in a folder named by its GUID, with a small record and the save text inside,
 * and drives the menu that lists, creates, edits, plays and deletes worlds. The file operations
 * log their failures and return false, an empty text or nothing; the menu handlers check the
 * player's input first and show toasts. SelectedWorld links the two: OpenWorldSettings fills it
 * for editing, PlayWorld for loading, and the play-time counter then updates and writes it every
 * minute.
 */
#include "persistence/WorldSelector.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <system_error>

#include "core/Messages.h"
#include "persistence/WorldDataFile.h"
#include "persistence/WorldInfoDisplay.h"
#include "platform/loc/Localization.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/Guid.h"

namespace sv {
namespace fs = std::filesystem;

namespace {

// Missing also covers a record that cannot be read from the disk; Damaged means its text was read
// but did not parse. The difference matters to the list, which leaves out the first and shows the
// second.
enum class ConfigState { Missing, Damaged, Ok };

// Look at the state first: for Missing the config holds nothing but defaults, without even a
// FolderId.
struct ConfigRead {
  ConfigState state = ConfigState::Missing;
  WorldSelector::Config config;
};

// The record of the world in `folder`. Its FolderId is always the folder's own name: a
// copied or hand-edited file must not point the game at another world's files.
ConfigRead ReadConfig(const fs::path& folder) {
  ConfigRead read;
  const fs::path file = folder / WorldSelector::kConfigFile;
  std::string text;
  if (!Files::FileExists(file) || !Files::ReadAllText(file, text)) return read;
  read.config.FolderId = folder.filename().string();
  if (!FromJson(text, read.config)) {
    // Drops any fields the failed parse may have filled, leaving just the folder's name and the
    // damaged mark.
    read.config = {};
    read.config.FolderId = folder.filename().string();
    read.config.damaged = true;
    read.state = ConfigState::Damaged;
    return read;
  }
  // Set again because parsing may have replaced it with the ID written in the file.
  read.config.FolderId = folder.filename().string();
  read.state = ConfigState::Ok;
  return read;
}

void LogDamaged(std::string_view folderId) {
  Log::Warning(fmt::format("Config file damaged for world with folder ID: {}", folderId));
}

void Toast(const char* key) { Messages::ShowToast(Localization::Get(key), 3.0f); }

// Objects not set in the scene are skipped, so callers need no check of their own.
void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

// Built on the first call, so it can be filled at any point of the start. Each hook is tested
// before it is called, and the menu runs without those left empty.
WorldSelector::Hooks& WorldSelector::hooks() {
  static Hooks hooks;
  return hooks;
}

// File operations ---------------------------------------------------------------------------

fs::path WorldSelector::WorldsFolderPath() { return DataFolder::Path() / "worlds"; }

// Turns an ID into a path for the other operations. Only a GUID gets through, so a text such as
// "../x" never becomes part of a path. The folder need not exist; callers that need it check for
// themselves.
std::optional<fs::path> WorldSelector::WorldFolderPath(std::string_view folderId) {
  if (!Guid::IsGuid(folderId)) {
    // Dumped as JSON so that quotes and control characters in a bad ID show up escaped in the log.
    Log::Error("Not a world folder ID: " + json::Dump(Json(std::string(folderId))));
    return std::nullopt;
  }
  fs::path folder = WorldsFolderPath() / std::string(folderId);
  // With an error code the check does not throw, and a folder that does not exist yet counts as no
  // link.
  std::error_code ec;
  // A link would lead the world's reads, writes and deletion out of the worlds folder.
  if (fs::is_symlink(folder, ec)) {
    Log::Error("Not a world folder: " + folder.string());
    return std::nullopt;
  }
  return folder;
}

// An empty result stands for a refused ID, a missing file and a failed read alike; the log tells
// them apart. A world just created has no save file yet and ends here too.
std::string WorldSelector::LoadWorld(const std::string& folderId) {
  auto folder = WorldFolderPath(folderId);
  if (!folder) return {};
  const fs::path file = *folder / kWorldDataFile;
  std::string text;
  if (!Files::FileExists(file) || !Files::ReadAllText(file, text)) {
    Log::Error("World file not found: " + file.string());
    return {};
  }
  return text;
}

bool WorldSelector::SaveWorld(const std::string& folderId, const std::string& worldData) {
  auto folder = WorldFolderPath(folderId);
  if (!folder) return false;
  // Creates the folder if it is gone, but not the world's record, without which the list does not
  // show it.
  if (FileResult made = Files::CreateDirectories(*folder); !made) {
    Log::Error(made.error);
    return false;
  }
  const fs::path file = *folder / kWorldDataFile;
  // Goes through WorldDataFile so that the previous save is rotated into the backups.
  if (FileResult written = WorldDataFile::Write(file, worldData); !written) {
    Log::Error(written.error);
    return false;
  }
  Log::Info("World saved to: " + file.string());
  return true;
}

std::optional<WorldSelector::Config> WorldSelector::CreateWorld(const std::string& worldNameInput,
                                                                int32_t seed) {
  if (FileResult made = Files::CreateDirectories(WorldsFolderPath()); !made) {
    Log::Error(made.error);
    return std::nullopt;
  }
  // Drawn again while the name is taken, so that a new world never moves into an existing folder.
  std::string folderId = Guid::NewText();
  while (Files::Exists(WorldsFolderPath() / folderId)) folderId = Guid::NewText();
  const fs::path folder = WorldsFolderPath() / folderId;
  if (FileResult made = Files::CreateDirectories(folder); !made) {
    Log::Error(made.error);
    return std::nullopt;
  }
  Config config;
  config.FolderId = folderId;
  config.Seed = seed;
  config.Playtime = 0;
  config.WorldName = worldNameInput;
  // The record alone makes the world appear in the list. The save text comes with the first
  // SaveWorld.
  if (FileResult written = Files::WriteAllTextAtomic(folder / kConfigFile, ToJson(config));
      !written) {
    Log::Error(written.error);
    Files::DeleteDirectory(folder);  // a folder without its record would never be listed
    return std::nullopt;
  }
  Log::Info(fmt::format("New world created with folder ID: {}, Name: {}", folderId,
                        worldNameInput));
  return config;
}

// Removes the whole folder, so the backups and any damaged files kept beside the save go with it.
bool WorldSelector::DeleteWorld(const std::string& folderId) {
  auto folder = WorldFolderPath(folderId);
  if (!folder) return false;
  // WorldFolderPath also accepts the ID of a folder that does not exist, and deleting nothing has
  // to count as a failure.
  if (!Files::IsDirectory(*folder)) {
    Log::Error("World folder not found for folder ID: " + folderId);
    return false;
  }
  if (FileResult removed = Files::DeleteDirectory(*folder); !removed) {
    Log::Error(removed.error);
    return false;
  }
  Log::Info("World deleted with folder ID: " + folderId);
  return true;
}

// Returns the worlds in the order the folders are listed; RebuildList sorts them afterwards.
std::vector<WorldSelector::Config> WorldSelector::GetWorldList() {
  std::vector<Config> list;
  for (const fs::path& folder : Files::ListSubfolders(WorldsFolderPath())) {
    const std::string name = folder.filename().string();
    std::error_code ec;
    // The same rules as in WorldFolderPath, but passed over quietly, since other folders here are
    // no error.
    if (!Guid::IsGuid(name) || fs::is_symlink(folder, ec)) continue;
    ConfigRead read = ReadConfig(folder);
    if (read.state == ConfigState::Missing) continue;
    if (read.state == ConfigState::Damaged) LogDamaged(name);
    // A damaged world is listed too, or the player could not delete it from the menu.
    list.push_back(std::move(read.config));
  }
  return list;
}

// Replaces the whole record, so `config` must be complete and not just carry the changed field.
// The record on the disk is read first only to learn its state.
bool WorldSelector::UpdateConfig(const Config& config) {
  auto folder = WorldFolderPath(config.FolderId);
  if (!folder) return false;
  ConfigRead current = ReadConfig(*folder);
  if (current.state == ConfigState::Missing) {
    Log::Error("Config file not found for world with folder ID: " + config.FolderId);
    return false;
  }
  // An unreadable record stays as it is for whoever can repair it; a rename or a play-time
  // minute is not worth the world.
  if (current.state == ConfigState::Damaged || config.damaged) {
    LogDamaged(config.FolderId);
    return false;
  }
  if (FileResult written = Files::WriteAllTextAtomic(*folder / kConfigFile, ToJson(config));
      !written) {
    Log::Error(written.error);
    return false;
  }
  Log::Info("Config updated for world with folder ID: " + config.FolderId);
  return true;
}

// Unlike the list, this gives nothing for a damaged record, so a caller that gets a config can
// rely on its seed and name.
std::optional<WorldSelector::Config> WorldSelector::GetConfigByFolderId(
    const std::string& folderId) {
  auto folder = WorldFolderPath(folderId);
  if (!folder) return std::nullopt;
  ConfigRead read = ReadConfig(*folder);
  if (read.state == ConfigState::Missing) {
    Log::Error("Config file not found for world with folder ID: " + folderId);
    return std::nullopt;
  }
  if (read.state == ConfigState::Damaged) {
    LogDamaged(folderId);
    return std::nullopt;
  }
  return read.config;
}

void WorldSelector::SetSelectedWorld(const std::optional<Config>& config) {
  // Takes effect only while nothing is selected. PlayWorld and OpenWorldSettings assign
  // SelectedWorld directly to replace it.
  if (!SelectedWorld) SelectedWorld = config;
}

// Seeds and play time -----------------------------------------------------------------------

std::optional<int32_t> WorldSelector::ParseSeed(std::string_view text) {
  // Accepts spaces around and one sign: " -42 " gives -42, while "12a" and "4 2" give nothing.
  size_t begin = 0, end = text.size();
  while (begin < end && IsNumberSpace(text[begin])) ++begin;
  while (end > begin && IsNumberSpace(text[end - 1])) --end;
  bool negative = false;
  if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
    negative = text[begin] == '-';
    ++begin;
  }
  // Nothing left means the text was blank or a lone sign.
  if (begin == end) return std::nullopt;
  int64_t value = 0;
  for (size_t i = begin; i < end; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked at every digit, so value is at most 2147483648 before the next multiplication and
    // cannot overflow 64 bits however long the text is. The one above INT32_MAX is let through
    // because -2147483648 is a valid seed.
    if (value > static_cast<int64_t>(INT32_MAX) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  // Refuses 2147483648 when it has no minus sign.
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<int32_t>(value);
}

// Takes minutes and pads them to two digits: 125 gives "2:05".
std::string WorldSelector::FormatPlaytime(int32_t playtime) {
  if (playtime < 0) playtime = 0;  // a hand-edited record must not show "-1:-15"
  return fmt::format("{}:{:02}", playtime / 60, playtime % 60);
}

Routine WorldSelector::CountPlaytime() {
  while (true) {
    // The wait comes first, so a minute that is not completed is not counted.
    co_await Seconds{60.0f};
    AddPlaytimeMinute();
  }
}

void WorldSelector::AddPlaytimeMinute() {
  if (!SelectedWorld || SelectedWorld->damaged) return;
  // Stops at the largest value, since going past it would be undefined for a signed integer.
  if (SelectedWorld->Playtime < INT32_MAX) ++SelectedWorld->Playtime;
  UpdateConfig(*SelectedWorld);  // writes nothing once the world's folder is gone
}

// Lifecycle ---------------------------------------------------------------------------------

void WorldSelector::Awake() {
  if (FileResult made = Files::CreateDirectories(WorldsFolderPath()); !made) Log::Error(made.error);
  // The newest instance wins and the older object is destroyed. Whether that happens at once or
  // later, Instance ends up as this one, because OnDestroy clears it only if it still points to
  // the object being destroyed.
  if (Instance && Instance != this) Destroy(&Instance->gameObject());
  Instance = this;
  DontDestroyOnLoad(&gameObject());
}

void WorldSelector::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// Menu handlers -----------------------------------------------------------------------------

namespace {

void Mark(ITextField* field, bool marked) {
  if (field) field->SetMarked(marked);
}

// Digits with an optional sign and spaces around: a number, if perhaps too large for a seed.
bool IsWholeNumber(std::string_view text) {
  // CreateNewWorld uses this to choose its message: "99999999999" is a whole number that ParseSeed
  // refuses, so the player is told that the seed is too big and not that it is no number.
  const std::string t = WorldSelector::CleanName(text);
  size_t i = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (i >= t.size()) return false;
  for (; i < t.size(); ++i)
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

}  // namespace

// The world played last first: its save or its record (play time, a rename) was written last.
static void SortByLastPlayed(std::vector<WorldSelector::Config>& list) {
  // Takes the later of the two files' times. A file that is missing or cannot be queried is
  // ignored, and a world with neither sorts last.
  const auto lastWritten = [](const WorldSelector::Config& c) {
    auto newest = std::filesystem::file_time_type::min();  // the clock's zero is no "long ago"
    if (auto folder = WorldSelector::WorldFolderPath(c.FolderId))
      for (const char* file : {WorldSelector::kWorldDataFile, WorldSelector::kConfigFile}) {
        std::error_code ec;
        const auto t = std::filesystem::last_write_time(*folder / file, ec);
        if (!ec && t > newest) newest = t;
      }
    return newest;
  };
  std::vector<std::pair<std::filesystem::file_time_type, WorldSelector::Config>> timed;
  // The times are read once, before sorting, so the comparison does not go to the disk and cannot
  // change halfway. The config is moved only inside emplace_back, after lastWritten has read it.
  for (WorldSelector::Config& c : list) timed.emplace_back(lastWritten(c), std::move(c));
  // Stable, so worlds with equal times keep the order they were listed in.
  std::stable_sort(timed.begin(), timed.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  list.clear();
  for (auto& [t, c] : timed) list.push_back(std::move(c));
}

// Trims the ends only: "  My World " becomes "My World". A text of blanks becomes empty, which the
// handlers treat as no name.
std::string WorldSelector::CleanName(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::string WorldSelector::NameInput() const {
  return worldName ? CleanName(worldName->GetText()) : "";
}

std::vector<WorldSelector::Config> WorldSelector::RebuildList() {
  if (contentPanel) {
    // A copy of the child list, so that destroying entries cannot disturb the loop.
    const std::vector<Transform*> entries = contentPanel->transform().children();
    for (Transform* entry : entries) Destroy(&entry->gameObject());
  }
  std::vector<Config> list = GetWorldList();
  SortByLastPlayed(list);
  // The first world is always free; further ones cost a rewarded ad whenever one is ready.
  const bool adReady = hooks().canShowRewarded && hooks().canShowRewarded();
  // Exactly one of the two buttons is shown. With no ad ready, the free one appears even if worlds
  // exist.
  const bool behindAd = !list.empty() && adReady;
  SetShown(adNewWorld, behindAd);
  SetShown(freeNewWorld, !behindAd);
  if (entryTemplate) {
    for (const Config& record : list) {
      GameObject* entry =
          Instantiate(entryTemplate, contentPanel ? &contentPanel->transform() : nullptr);
      if (!entry) continue;
      if (auto* display = entry->GetComponent<WorldInfoDisplay>()) display->Load(record);
    }
  }
  return list;
}

void WorldSelector::LoadWorldsList() { RebuildList(); }

// Goes straight to creating when there is no world. A single damaged one still opens the list,
// where it can be deleted.
void WorldSelector::MenuPlay() {
  if (RebuildList().empty()) {
    CreateWorldMenu();
    return;
  }
  if (hooks().openMenuUnit) hooks().openMenuUnit(kWorldListUnit);
}

void WorldSelector::PlayWorld(const Config& config) {
  if (config.damaged) {
    Log::Error("World cannot be played, its config file is damaged: " + config.FolderId);
    Toast("wrlddmg");
    return;
  }
  if (!Guid::IsGuid(config.FolderId)) {
    WorldFolderPath(config.FolderId);  // logs the refusal
    return;
  }
  // Must be set before loading starts, since the hook is not told which world to load.
  SelectedWorld = config;
  if (hooks().startLoading) hooks().startLoading();
}

void WorldSelector::CreateWorldMenu() {
  if (hooks().openMenuUnit) hooks().openMenuUnit(kWorldSettingsUnit);
  // The empty ID puts the settings screen in create mode.
  OpenWorldSettings({});
}

void WorldSelector::AdCreateWorldMenu() {
  // Asked again because the ad that was ready when the list was built may be gone by the time of
  // the click.
  if (!hooks().canShowRewarded || !hooks().canShowRewarded() || !hooks().showRewarded) return;
  // The callback holds `this`, so the selector has to exist until the ad is over.
  hooks().showRewarded([this] { AdRewardedCreateWorld(); });
}

void WorldSelector::AdRewardedCreateWorld() { CreateWorldMenu(); }

void WorldSelector::OpenWorldMenu(const std::string& folderId) {
  if (hooks().openMenuUnit) hooks().openMenuUnit(kWorldSettingsUnit);
  OpenWorldSettings(folderId);
}

// Reads SelectedWorld, so the selection must be settled before this is called. A damaged world can
// only be deleted: Save is hidden, as UpdateConfig would refuse it.
void WorldSelector::ShowButtons(bool editMode) {
  if (worldSeed) worldSeed->SetInteractable(!editMode);
  SetShown(worldSeedRandomButton, !editMode);
  SetShown(worldCreateButton, !editMode);
  SetShown(worldSaveButton, editMode && !(SelectedWorld && SelectedWorld->damaged));
  SetShown(worldDeleteButton, editMode);
}

void WorldSelector::OpenWorldSettings(const std::string& folderId) {
  // Cleared first, so an ID that is refused or has no record falls through to create mode instead
  // of showing the world selected before.
  SelectedWorld.reset();
  if (!folderId.empty()) {
    if (auto folder = WorldFolderPath(folderId)) {
      ConfigRead read = ReadConfig(*folder);
      if (read.state == ConfigState::Missing)
        Log::Error("Config file not found for world with folder ID: " + folderId);
      else
        SelectedWorld = read.config;
    }
  }

  if (SelectedWorld) {
    // The seed of an existing world cannot be changed: its planets are made from it.
    ShowButtons(true);
    if (worldName) worldName->SetText(SelectedWorld->WorldName);
    // A damaged record has no known seed, so the field stays empty instead of showing a default as
    // if it were real.
    if (worldSeed)
      worldSeed->SetText(SelectedWorld->damaged ? std::string() : std::to_string(SelectedWorld->Seed));
    if (SelectedWorld->damaged) {
      LogDamaged(SelectedWorld->FolderId);
      Toast("wrlddmg");
    }
    return;
  }

  ShowButtons(false);
  // Damaged worlds count as well. With none or one the plain default name is offered; with three,
  // the number put into the name is 3.
  const size_t count = GetWorldList().size();
  // In the player's language ("new world" in English): the name is theirs to keep or change.
  if (worldName)
    worldName->SetText(count <= 1 ? Localization::Get("ws_default_name")
                                  : Localization::Format(Localization::Get("ws_default_name_n"),
                                                         static_cast<int>(count)));
  RandomizeSeed();
}

// Six digits at most, well within what ParseSeed accepts.
void WorldSelector::RandomizeSeed() {
  // Not the shared generator: its state at start is the same on every launch, so every new
  // player would be offered the same planets.
  const int seed = Random::Entropy().Range(100000, 999999);
  if (worldSeed) worldSeed->SetText(std::to_string(seed));
}

void WorldSelector::CreateNewWorld() {
  const std::string name = NameInput();
  // Marked on every attempt, so a corrected field loses its mark. The seed below works the same
  // way.
  Mark(worldName, name.empty());
  if (name.empty()) {
    Toast("wrldnmerr");
    return;
  }
  const std::string seedText = worldSeed ? worldSeed->GetText() : "";
  std::optional<int32_t> seed = ParseSeed(seedText);
  Mark(worldSeed, !seed);
  if (!seed) {
    // Also for a seed that is not a number: creating nothing without a word looks like a
    // broken button. A whole number out of range is told as that.
    Toast(IsWholeNumber(seedText) ? "seedbig" : "seederr");
    return;
  }
  // Reached only with a valid name and seed, so a refused attempt leaves nothing on the disk.
  std::optional<Config> created = CreateWorld(name, *seed);
  if (!created) {
    // A full or read-only disk: the reason is in the log, the player needs to know too.
    Toast("wrldcrterr");
    return;
  }
  // The new world is entered at once, without going back to the list.
  PlayWorld(*created);
}

void WorldSelector::SaveWorldSettings() {
  const std::string name = NameInput();
  Mark(worldName, name.empty());
  if (name.empty()) {
    Toast("wrldnmerr");
    return;
  }
  if (!SelectedWorld) {
    Log::Error("No world selected to save the settings of");
    return;
  }
  if (SelectedWorld->damaged) {
    LogDamaged(SelectedWorld->FolderId);
    Toast("wrlddmg");
    return;
  }
  // Only the name changes; seed and play time are written back as they are in the selected record.
  SelectedWorld->WorldName = name;
  UpdateConfig(*SelectedWorld);
  if (hooks().openMenuUnit) hooks().openMenuUnit(kWorldListUnit);
}

// Deletes the world that OpenWorldSettings selected. The list opens afterwards in either case.
void WorldSelector::DeleteWorld() {
  if (SelectedWorld)
    DeleteWorld(SelectedWorld->FolderId);
  else
    Log::Error("No world selected to delete");
  if (hooks().openMenuUnit) hooks().openMenuUnit(kWorldListUnit);
}

}  // namespace sv
