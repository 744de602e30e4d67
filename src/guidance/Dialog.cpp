/*
 * Puts a message into the current instance's window, replacing the text already there, so messages
 * do not queue; without an instance the message goes to the log and no window opens.
 */
#include "guidance/Dialog.h"

#include "platform/log/Log.h"
#include "platform/scene/ClassInstance.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace sv {

void Dialog::Awake() { ClaimNewestInstance(instance, this); }
void Dialog::OnDestroy() { ReleaseInstance(instance, this); }

void Dialog::ShowDialog(const std::string& msg) {
  if (!instance) {
    Log::Info("Dialog: " + msg);
    return;
  }
  if (instance->dialog) instance->dialog->SetActive(true);
  if (instance->text) instance->text->text = msg;
}

void Dialog::CloseDialog() {
  if (dialog) dialog->SetActive(false);
}

}  // namespace sv
