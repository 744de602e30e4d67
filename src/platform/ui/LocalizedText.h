#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace sv {

// Keeps the Text on the same object showing `key` in the current language, with optional
// {0}, {1}, ... arguments, and refreshes it when the language changes.
class LocalizedText : public Component {
 public:
  std::string key;
  std::vector<std::string> arguments;

  void SetKey(const std::string& newKey, std::vector<std::string> args = {});
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;

 private:
  int token_ = 0;
};

}  // namespace sv
