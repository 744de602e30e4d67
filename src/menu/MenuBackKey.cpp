#include "menu/MenuBackKey.h"

#include "menu/MenuManager.h"
#include "platform/input/Input.h"
#include "platform/scene/Find.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/InputField.h"

namespace sv {

void MenuBackKey::Back() {
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (*it && (*it)->activeSelf()) {
      (*it)->SetActive(false);
      return;
    }
  }
  if (!menu) return;
  auto step = back.find(menu->currentUnit());
  if (step != back.end() && step->second) step->second();
}

void MenuBackKey::Update() {
  if (Input::GetKeyDown(KeyCode::Escape) && !editing_) Back();
}

void MenuBackKey::LateUpdate() {
  // The field hears the key before this component does and has already let go of the focus.
  editing_ = false;
  for (InputField* field : FindObjectsOfType<InputField>())
    if (field->isFocused()) editing_ = true;
}

}  // namespace sv
