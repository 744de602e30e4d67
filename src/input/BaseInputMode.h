#pragma once

#include <vector>

#include "platform/scene/Object.h"

namespace sv {

class InputMode;

// The registry of the gameplay scene's input modes. A mode's ID is its index in `modes`,
// valid until UnloadModes. After any operation at most one mode is enabled, and it is the one
// at SelectedModeID; once a default is set, every deselection ends with it selected.
class BaseInputMode {
 public:
  static inline std::vector<Ref<InputMode>> modes;
  static inline int SelectedModeID = -1;
  static inline Ref<InputMode> defaultMode;

  static void InitializeInputMode(InputMode* mode);
  static void SelectMode(InputMode* mode);
  static void SelectMode(int id);
  static void DeselectMode(InputMode* mode);
  static void DeselectMode(int id);
  static void SetDefaultMode(InputMode* mode);
  static void UnloadModes();
  static int IndexOf(const InputMode* mode);
  // The selected mode, or nullptr.
  static InputMode* SelectedMode();
};

}  // namespace sv
