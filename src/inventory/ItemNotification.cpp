/*
 * Fills in the notification, plays its effect on start and destroys the object once it is
 * disabled.
 */
#include "inventory/ItemNotification.h"

#include "platform/effects/FeedbackPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sv {

void ItemNotification::Load(const std::string& text, const Picture& sprite) {
  if (itemImage) sprite.ApplyTo(*itemImage);
  if (itemText) itemText->text = text;
}

void ItemNotification::Start() {
  if (auto* effect = GetComponent<FeedbackPlayer>()) effect->Play();
}

void ItemNotification::OnDisable() {
  // Disabling can also be part of a destruction already under way, which must not be requested
  // twice.
  if (!gameObject().IsDestroyPending()) Destroy(&gameObject());
}

}  // namespace sv
