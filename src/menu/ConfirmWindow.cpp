#include "menu/ConfirmWindow.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace sv {

void ConfirmWindow::Ask(const std::string& text, std::function<void()> onConfirm) {
  onConfirm_ = std::move(onConfirm);
  if (message) message->text = text;
  if (window) window->SetActive(true);
}

void ConfirmWindow::Confirm() {
  // Taken before running: the action may open another screen that asks again.
  std::function<void()> action = std::move(onConfirm_);
  onConfirm_ = nullptr;
  if (window) window->SetActive(false);
  if (action) action();
}

void ConfirmWindow::Cancel() {
  onConfirm_ = nullptr;
  if (window) window->SetActive(false);
}

bool ConfirmWindow::IsOpen() const { return window && window->activeSelf(); }

}  // namespace sv
