#include "platform/ui/UIInputBridge.h"

#include "platform/input/Input.h"
#include "platform/ui/UI.h"

namespace sv {

void UIInputBridge::Bind() {
  UI::SetPointerSource([] {
    std::vector<UIPointer> out;
    for (const Touch& t : Input::touches()) {
      bool down = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
      out.push_back({t.fingerId, t.position, down, {0, 0}});
    }
    out.push_back({-1, Input::mousePosition(), false, Input::mouseScrollDelta()});

    // The pointer feed is read in the input phase, after Input has taken this frame's
    // events, so this is also the moment to hand over the keyboard.
    if (!Input::inputString().empty()) UI::SubmitText(Input::inputString());
    static constexpr std::pair<KeyCode, UIKey> keys[] = {
        {KeyCode::Backspace, UIKey::Backspace}, {KeyCode::Delete, UIKey::Delete},
        {KeyCode::LeftArrow, UIKey::Left},      {KeyCode::RightArrow, UIKey::Right},
        {KeyCode::Home, UIKey::Home},           {KeyCode::End, UIKey::End},
        {KeyCode::Return, UIKey::Enter},        {KeyCode::Escape, UIKey::Escape},
    };
    for (auto [code, key] : keys)
      if (Input::GetKeyDown(code)) UI::SubmitKey(key);
    return out;
  });
}

}  // namespace sv
