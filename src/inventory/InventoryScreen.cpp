/*
 * Puts the inventory screen together in code and wires it to a manager. Build registers the slot
 * and notification templates first, since the manager is handed both as prefabs, then creates the
 * panel with its widgets and the separate notification column. The manager comes last: it is
 * created inactive, given its references and button handlers, and only then switched on. The
 * handlers act through the manager, so the widgets keep no inventory state of their own.
 */
#include "inventory/InventoryScreen.h"

#include "input/BaseInputMode.h"
#include "inventory/InventoryLayout.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventorySlot.h"
#include "inventory/ItemNotification.h"
#include "platform/effects/FeedbackPlayer.h"
#include "platform/loc/Localization.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "widgets/ScrollSnap.h"
#include "widgets/SnapCarousel.h"

namespace sv {
namespace {

const Color kPanel{0.05f, 0.07f, 0.12f, 0.88f};
const Color kCard{0.16f, 0.2f, 0.3f, 1.0f};
const Color kButton{0.26f, 0.55f, 0.85f, 1.0f};

Text* AddText(RectTransform* rt, const std::string& text, float size, TextAnchor alignment) {
  Text* t = rt->gameObject().AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = alignment;
  return t;
}

Image* AddImage(RectTransform* rt, const Color& color, float corner = 0.0f) {
  Image* image = rt->gameObject().AddComponent<Image>();
  image->color = color;
  image->cornerRadius = corner;
  return image;
}

// The image and the button share one object and the label is a child stretched over it, so the
// label follows when the button is resized.
Button* MakeButton(RectTransform* parent, const std::string& name, const std::string& label,
                   Vector2 anchor, Vector2 size, Vector2 position) {
  RectTransform* rt = CreateUIElement(name, parent);
  rt->Place(anchor, size, position);
  AddImage(rt, kButton, 12.0f);
  Button* button = rt->gameObject().AddComponent<Button>();
  RectTransform* text = CreateUIElement("Label", rt);
  text->Stretch();
  AddText(text, label, 26, TextAnchor::MiddleCenter)->bold = true;
  return button;
}

}  // namespace

// Each template has its own check, so a repeated Build skips what is already registered. The
// builder functions capture nothing and can therefore run after Build has returned.
void InventoryScreen::RegisterTemplates() {
  if (!Templates::Has(kSlotTemplate)) {
    Templates::Register(kSlotTemplate, [](GameObject& root) {
      RectTransform* rt = root.AddComponent<RectTransform>();
      rt->sizeDelta = {kSlotWidth, kSlotHeight};
      // Repeats sizeDelta as a preferred size, so a layout group that sizes its children by
      // preference also keeps the slot at 140 by 150.
      auto* element = root.AddComponent<LayoutElement>();
      element->preferredWidth = kSlotWidth;
      element->preferredHeight = kSlotHeight;
      auto* slot = root.AddComponent<InventorySlot>();
      // The inner card is what follows the finger during a drag.
      RectTransform* inner = CreateUIElement("Card", rt);
      inner->Stretch();
      AddImage(inner, kCard, 14.0f);
      slot->parentTransform.Reset(inner);
      RectTransform* icon = CreateUIElement("Icon", inner);
      icon->Place({0.5f, 1.0f}, {84, 84}, {0, -56});
      slot->slotImage.Reset(AddImage(icon, Color::white(), 10.0f));
      // The icon takes no raycasts, so a press on it goes through to the card behind.
      slot->slotImage->raycastTarget = false;
      RectTransform* label = CreateUIElement("Label", inner);
      label->Place({0.5f, 0.0f}, {kSlotWidth - 10, 44}, {0, 28});
      Text* text = AddText(label, "", 20, TextAnchor::MiddleCenter);
      // Localized names differ in length: the text may shrink from 20 to 12 to fit the label,
      // which is 140 - 10 = 130 units wide.
      text->autoSize = true;
      text->minSize = 12;
      text->maxSize = 20;
      slot->slotText.Reset(text);
    });
  }
  if (!Templates::Has(kNotificationTemplate)) {
    Templates::Register(kNotificationTemplate, [](GameObject& root) {
      RectTransform* rt = root.AddComponent<RectTransform>();
      rt->sizeDelta = {170, 52};
      AddImage(rt, kPanel, 12.0f)->raycastTarget = false;
      auto* note = root.AddComponent<ItemNotification>();
      // Pops in, stays, fades and switches itself off, which removes it.
      auto* group = root.AddComponent<CanvasGroup>();
      // Notifications lie over the HUD and must not swallow taps meant for what is under them.
      group->blocksRaycasts = false;
      auto* effect = root.AddComponent<FeedbackPlayer>();
      effect->playerName = "show";
      auto* pop = effect->Add<ScaleFeedback>();
      pop->target = FeedbackTargets::LocalScale(root.transform());
      pop->peak = 1.15f;
      pop->duration = 0.25f;
      auto* fade = effect->Add<FadeFeedback>();
      // The fade's getter and setter hold a Ref and test it on each use: once the group is gone,
      // they read 0 and write nothing.
      Ref<CanvasGroup> faded(group);
      fade->target = {[faded] { return faded ? faded->alpha : 0.0f; },
                      [faded](const float& a) {
                        if (faded) faded->alpha = a;
                      }};
      // The fade starts at 2.0 - 0.5 = 1.5 s and lasts 0.5 s, so it ends at 2.0 s, just as the
      // switch-off below is due.
      fade->delay = kNotificationSeconds - 0.5f;
      fade->duration = 0.5f;
      auto* hide = effect->Add<SetActiveFeedback>();
      // The target must be the root, because it is the root's ItemNotification whose OnDisable
      // destroys the object.
      hide->target.Reset(&root);
      hide->active = false;
      hide->delay = kNotificationSeconds;
      RectTransform* icon = CreateUIElement("Icon", rt);
      icon->Place({0.0f, 0.5f}, {40, 40}, {28, 0});
      note->itemImage.Reset(AddImage(icon, Color::white(), 8.0f));
      note->itemImage->raycastTarget = false;
      RectTransform* label = CreateUIElement("Text", rt);
      label->Place({0.0f, 0.5f}, {110, 44}, {110, 0});
      note->itemText.Reset(AddText(label, "", 28, TextAnchor::MiddleLeft));
      note->itemText->bold = true;
    });
  }
}

InventoryManager* InventoryScreen::Build(Transform& canvas, Transform* modeParent) {
  RegisterTemplates();
  RectTransform* canvasRect = canvas.gameObject().GetComponent<RectTransform>();

  RectTransform* panel = CreateUIElement("InventoryPanel", canvasRect, false);
  panel->Stretch();
  AddImage(panel, kPanel);

  // Carousel: a viewport across the middle; an elastic pull at the ends.
  SnapCarousel carousel = SnapCarousel::Row(kSlotHeight, kSlotSpacing, 0, 20);
  carousel.anchorMin = {0.0f, 0.5f};
  carousel.anchorMax = {1.0f, 0.5f};
  carousel.position = {0, 60};
  carousel.movement = ScrollRect::MovementType::Elastic;
  ScrollSnap* snap = carousel.Build(panel);

  RectTransform* empty = CreateUIElement("NoItems", panel);
  // The same 60 units above the middle as the carousel, so the note stands where the slots would
  // be.
  empty->Place({0.5f, 0.5f}, {600, 80}, {0, 60});
  AddText(empty, Localization::Get("noItems"), 30, TextAnchor::MiddleCenter);

  RectTransform* description = CreateUIElement("Description", panel, false);
  // Anchor and pivot are both at the bottom, so the box keeps its lower edge 120 units up and
  // grows upwards with longer text. The fitter below sets the height from the text, which makes
  // the 120 in sizeDelta a starting value only.
  description->anchorMin = {0.5f, 0.0f};
  description->anchorMax = {0.5f, 0.0f};
  description->pivot = {0.5f, 0.0f};
  description->sizeDelta = {720, 120};
  description->anchoredPosition = {0, 120};
  AddImage(description, kCard, 14.0f);
  auto* column = description->gameObject().AddComponent<VerticalLayoutGroup>();
  column->padding = {20, 20, 16, 16};
  column->childControlWidth = true;
  column->childControlHeight = true;
  description->gameObject().AddComponent<ContentSizeFitter>()->verticalFit =
      ContentSizeFitter::FitMode::PreferredSize;
  RectTransform* descriptionLabel = CreateUIElement("Text", description);
  Text* descriptionText = AddText(descriptionLabel, "", 22, TextAnchor::UpperLeft);

  Button* use = MakeButton(panel, "UseButton", Localization::Get("use"), {0.5f, 0.0f}, {220, 64},
                           {0, 60});
  use->gameObject().SetActive(false);
  // Where the selected item is found: the hint marks it on the planet view, so the screen
  // closes to show it.
  Button* where = MakeButton(panel, "WhereButton", Localization::Get("gp_where"), {0.0f, 0.0f},
                             {260, 64}, {160, 60});
  Button* close = MakeButton(panel, "CloseButton", Localization::Get("close"), {1.0f, 1.0f},
                             {180, 64}, {-110, -52});
  // Portrait leaves about 400 units across: the lower part follows the screen's width.
  auto* layout = panel->gameObject().AddComponent<InventoryLayout>();
  layout->area = canvasRect;
  layout->carousel = snap->GetComponent<RectTransform>();
  layout->description = description;
  layout->useButton = use->gameObject().GetComponent<RectTransform>();
  layout->whereButton = where->gameObject().GetComponent<RectTransform>();

  // The HUD column of "+N" notifications stays visible while the screen is closed. It rises
  // from just above the inventory button, where the items go, clear of the middle of the
  // view where the ore and its mining ring are.
  RectTransform* notes = CreateUIElement("ItemNotifications", canvasRect);
  // The pivot matches the anchor, so the offset of 14 and 80 is measured to the column's own lower
  // left corner.
  notes->anchorMin = notes->anchorMax = {0.0f, 0.0f};
  notes->pivot = {0.0f, 0.0f};
  notes->sizeDelta = {180, 240};
  notes->anchoredPosition = {14, 80};
  auto* noteColumn = notes->gameObject().AddComponent<VerticalLayoutGroup>();
  noteColumn->spacing = 6;
  noteColumn->childAlignment = TextAnchor::LowerLeft;
  noteColumn->childForceExpandWidth = false;
  noteColumn->childForceExpandHeight = false;

  // Created inactive so that the manager's Awake and OnEnable wait for SetActive(true) at the end,
  // when its references are all set.
  GameObject* go = GameObject::Create("InventoryManager", modeParent ? modeParent : &canvas, false);
  auto* manager = go->AddComponent<InventoryManager>();
  // Only the panel is listed as an object of the mode; the notification column stays out of the
  // list.
  manager->modeObjects.emplace_back(&panel->gameObject());
  manager->scrollViewParent.Reset(&snap->content->gameObject());
  manager->slotTemplate = Templates::Get(kSlotTemplate);
  manager->noItemsObject.Reset(&empty->gameObject());
  manager->notificationTemplate = Templates::Get(kNotificationTemplate);
  manager->itemNotificationParent.Reset(&notes->gameObject());
  manager->scrollSnap.Reset(snap);
  manager->description.Reset(&description->gameObject());
  manager->descriptionText.Reset(descriptionText);
  manager->descriptionLayout.Reset(column);
  manager->useButton.Reset(&use->gameObject());
  // The handlers keep a plain pointer, so the manager has to live as long as these buttons can be
  // pressed.
  use->onClick.Subscribe([manager] { manager->UseItem(); });
  close->onClick.Subscribe([manager] { BaseInputMode::DeselectMode(manager); });
  where->onClick.Subscribe([manager] {
    // Used here as an index into InventorySlots, not as an item's own identifier. Its initial
    // value 0 is out of range while the list is empty (0 >= 0), so the press then does nothing and
    // the screen stays open.
    const int id = manager->currentItemID;
    if (id < 0 || id >= static_cast<int>(manager->InventorySlots.size())) return;
    InventorySlot* slot = manager->InventorySlots[id].get();
    if (!slot || !slot->data) return;
    // The slot is used again after this call, so closing the screen must not destroy or rebuild
    // the slots.
    BaseInputMode::DeselectMode(manager);
    slot->TriggerHint();
  });
  manager->whereButton.Reset(&where->gameObject());
  go->SetActive(true);
  return manager;
}

}  // namespace sv
