/*
 * Sets up an inventory on shipped content for tests to derive from, with helpers that read back
 * what the player would see or hear. SetUp loads the catalogue first, then builds audio and
 * inventory and hands the inventory its panels. Tests then act on the manager and check slots,
 * notifications and sounds through the helpers.
 */
#pragma once

#include <string>

#include "content/ContentDatabase.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemNotification.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "support/EngineTest.h"
#include "support/ShippedContent.h"
#include "support/TestAudio.h"
#include "support/TestInventory.h"

namespace sv {

// The shipped catalogue and localization, a manager with a slot and a notification template,
// and plain panels for "no items", the description and the use button.
class InventoryFixture : public EngineTest {
 protected:
  static const ContentDatabase& Content() { return ShippedContent(); }

  void SetUp() override {
    EngineTest::SetUp();
    ItemCatalogue::Load(Content().Items());
    audio = MakeTestAudio();
    notifications = GameObject::Create("Notifications");
    inventory = MakeTestInventory(notifications);
    content = GameObject::Create("Content");
    noItems = GameObject::Create("NoItems");
    descriptionPanel = GameObject::Create("Description");
    useButton = GameObject::Create("Use");
    descriptionText = GameObject::Create("DescriptionText")->AddComponent<Text>();
    inventory->scrollViewParent.Reset(content);
    inventory->slotTemplate = Templates::Get("TestInventorySlot");
    inventory->noItemsObject.Reset(noItems);
    inventory->description.Reset(descriptionPanel);
    inventory->descriptionText.Reset(descriptionText);
    inventory->useButton.Reset(useButton);
    // Activated last, once the slot template, panels and texts it works with are assigned.
    inventory->gameObject().SetActive(true);
  }

  // Templates are registered globally by name, so they are cleared to keep this test's slot out of
  // the next.
  void TearDown() override {
    Templates::Clear();
    EngineTest::TearDown();
  }

  static InventoryItem* Item(const std::string& name) { return ItemCatalogue::GetItemByName(name); }
  int NotificationCount() const { return notifications->transform().childCount(); }
  // The index must be below NotificationCount(). An empty result can also mean that the component
  // or its label is missing.
  std::string NotificationText(int i) const {
    auto* n = notifications->transform().GetChild(i)->gameObject().GetComponent<ItemNotification>();
    return n && n->itemText ? n->itemText->text : std::string();
  }
  // An index beyond the slots fails in at(), while an empty slot or one without a label reads as
  // an empty string.
  std::string SlotText(int i) const {
    auto& slot = inventory->InventorySlots.at(i);
    return slot && slot->slotText ? slot->slotText->text : std::string();
  }

  // The enum value is the index into the sources; one-shot and looping sounds have separate
  // arrays, chosen by the argument's type.
  bool Playing(Sounds s) const { return audio->sources[static_cast<int>(s)]->isPlaying(); }
  bool Playing(LoopSounds s) const { return audio->loopSources[static_cast<int>(s)]->isPlaying(); }

  // Plain pointers to scene objects, set in SetUp and not deleted here; use them only until
  // TearDown.
  AudioManager* audio = nullptr;
  InventoryManager* inventory = nullptr;
  GameObject* content = nullptr;
  GameObject* notifications = nullptr;
  GameObject* noItems = nullptr;
  GameObject* descriptionPanel = nullptr;
  GameObject* useButton = nullptr;
  Text* descriptionText = nullptr;
};

}  // namespace sv
