#pragma once

#include "persistence/UiBindings.h"
#include "persistence/WorldSelector.h"
#include "platform/scene/Component.h"

namespace sv {

// One entry of the world list: the world's name and play time, a select and a play button.
class WorldInfoDisplay : public Component {
 public:
  // Set in the entry template.
  ITextField* worldName = nullptr;
  ITextField* worldPlaytime = nullptr;

  WorldSelector::Config worldInfo;

  void Load(const WorldSelector::Config& info);
  void UpdateDisplay();
  static std::string FormatPlaytime(int32_t playtime) {
    return WorldSelector::FormatPlaytime(playtime);
  }
  void Select();
  void Play();
};

}  // namespace sv
