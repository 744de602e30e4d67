/*
 * Builds the hidden saving pill and picks the world for a scene started without the loading
 * sequence. BuildGameplay hands the pill to the SaveSystem, and asks for the debug world's id only
 * while the flag kept here is on.
 */
#include "scenes/GameplaySaveParts.h"

#include "menu/MenuStyle.h"
#include "persistence/WorldSelector.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Guid.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/HudLayout.h"

#include <filesystem>

namespace sv::GameplaySaveParts {
namespace {

constexpr const char* kDebugWorldKey = "debugWorld";
constexpr int32_t kDebugWorldSeed = 424242;
bool debugWorldWanted = false;

}  // namespace

GameObject* BuildSaveIndicator(RectTransform* ui) {
  RectTransform* pill = MenuStyle::Element("SaveIndicator", ui);
  // HudLayout gives it its slot under the health bar.
  pill->Place({0, 1}, {HudLayout::kSaveWidth, 30}, {84, -48});
  // With the pivot at its top left, that corner sits at 450 - 48 = 402 on a 450-high canvas, the
  // top edge HudLayout::Arrange computes when no toast shows.
  pill->pivot = {0, 1};
  MenuStyle::AddImage(pill, {0.06f, 0.08f, 0.14f, 0.78f}, 15)->raycastTarget = false;
  RectTransform* dot = MenuStyle::Element("Dot", pill);
  dot->Place({0, 0.5f}, {12, 12}, {20, 0});
  MenuStyle::AddImage(dot, {0.98f, 0.56f, 0.16f, 1}, 6)->raycastTarget = false;
  RectTransform* label = MenuStyle::Element("Label", pill);
  label->Stretch({32, 0}, {10, 0});
  MenuStyle::AddLocalizedText(label, "gp_saving", 17, TextAnchor::MiddleLeft);
  pill->gameObject().SetActive(false);
  return &pill->gameObject();
}

void UseDebugWorldWhenStartedAlone(bool on) { debugWorldWanted = on; }
bool DebugWorldWanted() { return debugWorldWanted; }

std::string DebugWorldId() {
  const std::string stored = Prefs::GetString(kDebugWorldKey);
  // The remembered id counts only while its folder still holds a config file. If that world was
  // deleted, a new one is made below and its id replaces the old.
  if (Guid::IsGuid(stored) && WorldSelector::WorldFolderPath(stored) &&
      std::filesystem::exists(*WorldSelector::WorldFolderPath(stored) / WorldSelector::kConfigFile))
    return stored;
  std::optional<WorldSelector::Config> made = WorldSelector::CreateWorld("Debug world", kDebugWorldSeed);
  if (!made) {
    Log::Error("The debug world could not be created");
    return {};
  }
  Prefs::SetString(kDebugWorldKey, made->FolderId);
  Prefs::Save();
  return made->FolderId;
}

}  // namespace sv::GameplaySaveParts
