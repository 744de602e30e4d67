/*
 * Writes the looked-up string into the sibling Text, and listens for language changes only between
 * OnEnable and OnDisable.
 */
#include "platform/ui/LocalizedText.h"

#include <span>

#include "platform/loc/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace sv {

void LocalizedText::SetKey(const std::string& newKey, std::vector<std::string> args) {
  key = newKey;
  arguments = std::move(args);
  Refresh();
}

void LocalizedText::Refresh() {
  Text* t = GetComponent<Text>();
  // With an empty key the Text keeps whatever it already shows.
  if (!t || key.empty()) return;
  std::string s = Localization::Get(key);
  if (!arguments.empty())
    s = Localization::FormatList(s, std::span<const std::string>(arguments.data(), arguments.size()));
  t->text = std::move(s);
}

void LocalizedText::OnEnable() {
  token_ = Localization::LanguageChanged.Subscribe([this](const std::string&) { Refresh(); });
  Refresh();
}

void LocalizedText::OnDisable() {
  // The handler captured `this`, so it must not outlive the component.
  Localization::LanguageChanged.Unsubscribe(token_);
  token_ = 0;
}

}  // namespace sv
