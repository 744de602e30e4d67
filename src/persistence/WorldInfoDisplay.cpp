#include "persistence/WorldInfoDisplay.h"

#include "platform/loc/Localization.h"

namespace sv {

void WorldInfoDisplay::Load(const WorldSelector::Config& info) {
  worldInfo = info;
  UpdateDisplay();
}

void WorldInfoDisplay::UpdateDisplay() {
  if (worldInfo.damaged) {
    // Listed only so it can be deleted; the record's name is unknown.
    if (worldName) worldName->SetText(Localization::Get("wrlddmg"));
    if (worldPlaytime) worldPlaytime->SetText("");
    return;
  }
  if (worldInfo.WorldName.empty()) return;  // the template's own texts stay
  if (worldName) worldName->SetText(worldInfo.WorldName);
  if (worldPlaytime) worldPlaytime->SetText(FormatPlaytime(worldInfo.Playtime));
}

void WorldInfoDisplay::Select() {
  if (WorldSelector::Instance) WorldSelector::Instance->OpenWorldMenu(worldInfo.FolderId);
}

void WorldInfoDisplay::Play() {
  if (WorldSelector::Instance) WorldSelector::Instance->PlayWorld(worldInfo);
}

}  // namespace sv
