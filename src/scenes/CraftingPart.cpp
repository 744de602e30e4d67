/*
 * Builds the crafting menu's widgets in code and connects them to a CraftInput mode object.
 * Register hands BuildCrafting to the gameplay scene under the part's name, and BuildCrafting gets
 * its UI root and modes root through the scene context. It registers the recipe slot template,
 * lays out the panel, then creates the mode object inactive, fills in its references and activates
 * it last. The carousel, the cost list and the cost line template are borrowed from BuildingsPart.
 * The buttons reach the mode through a Ref that they check on each click.
 */
#include "scenes/CraftingPart.h"

#include "input/BaseInputMode.h"
#include "inventory/CraftInput.h"
#include "inventory/InventorySlot.h"
#include "menu/MenuStyle.h"
#include "platform/effects/FeedbackPlayer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/BuildingsPart.h"
#include "scenes/GameplayScene.h"
#include "widgets/ScrollSnap.h"

namespace sv {
namespace {

constexpr float kSlot = 96.0f;
const Color kStrip{0.05f, 0.07f, 0.12f, 0.82f};
const Color kCard{0.16f, 0.2f, 0.3f, 1.0f};
const Color kText{0.95f, 0.97f, 1.0f, 1.0f};
const Color kGold{0.95f, 0.72f, 0.25f, 1.0f};

void RegisterRecipeSlot() {
  Templates::Register(CraftingPart::kRecipeSlotTemplate, [](GameObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->sizeDelta = {kSlot, kSlot};
    auto* element = root.AddComponent<LayoutElement>();
    // The layout element repeats the rect's own size, so a layout group that sizes its children by
    // preferred size keeps the slot square at 96.
    element->preferredWidth = element->preferredHeight = kSlot;
    auto* slot = root.AddComponent<InventorySlot>();
    RectTransform* card = MenuStyle::Element("Card", rt);
    card->Stretch();
    MenuStyle::AddImage(card, kCard, 14);
    slot->parentTransform.Reset(card);
    RectTransform* icon = MenuStyle::Element("Icon", card);
    // Measured from the top edge of the 96-high card with a centred pivot, the icon covers 6 to
    // 62. The label's 28 units sit 16 above the bottom edge and cover 66 to 94, which leaves 4
    // between them.
    icon->Place({0.5f, 1}, {56, 56}, {0, -34});
    slot->slotImage.Reset(MenuStyle::AddImage(icon, Color::white(), 10));
    slot->slotImage->raycastTarget = false;
    RectTransform* label = MenuStyle::Element("Label", card);
    label->Place({0.5f, 0}, {kSlot - 8, 28}, {0, 16});
    Text* text = MenuStyle::AddText(label, "", 15, TextAnchor::MiddleCenter, kText);
    text->autoSize = true;
    text->minSize = 10;
    text->maxSize = 15;
    slot->slotText.Reset(text);
  });
}

// A panel with one line of text in it.
Text* Banner(RectTransform* parent, const char* name, Vector2 anchor, Vector2 size, Vector2 at,
             GameObject*& object) {
  RectTransform* rt = MenuStyle::Element(name, parent);
  rt->Place(anchor, size, at);
  // With the pivot on the anchor, `at` is the distance between matching corners. Anchor {1, 1}
  // with {-14, -72} puts the banner's top right corner 14 in from the right and 72 down.
  rt->pivot = anchor;
  MenuStyle::AddImage(rt, kStrip, 10);
  RectTransform* label = MenuStyle::Element("Label", rt);
  label->Stretch({10, 0}, {10, 0});
  Text* text = MenuStyle::AddText(label, "", 17, TextAnchor::MiddleCenter, kText);
  text->autoSize = true;
  text->minSize = 11;
  text->maxSize = 17;
  // The caller gets the whole banner through `object`, to show, hide or make clickable, and the
  // text through the return value.
  object = &rt->gameObject();
  return text;
}

void BuildCrafting(GameplaySceneContext& c) {
  if (!c.ui || !c.modesRoot) return;
  // Has to come before the Templates::Get of the same name further down, which looks the template
  // up at once.
  RegisterRecipeSlot();
  RectTransform* panel = MenuStyle::Element("CraftPanel", c.ui);
  panel->Stretch();
  panel->gameObject().SetActive(false);

  RectTransform* strip = HudStrip(panel, "Menu", 144, kStrip);
  ScrollSnap* snap = BuildingsPart::Carousel(strip, kSlot);

  // The cost list, top left; the busy panel takes its place while the station works.
  RectTransform* costs = BuildingsPart::CostList(panel, 260);
  // CostList puts the FeedbackPlayer on the list itself; the mode gets it below as its signal for
  // missing resources.
  auto* pulse = costs->gameObject().GetComponent<FeedbackPlayer>();

  RectTransform* busy = MenuStyle::Element("Crafting", panel);
  busy->Place({0, 1}, {260, 64}, {14, -14});
  busy->pivot = {0, 1};
  MenuStyle::AddImage(busy, kStrip, 10);
  RectTransform* busyLabel = MenuStyle::Element("Label", busy);
  busyLabel->Place({0.5f, 1}, {240, 26}, {0, -18});
  MenuStyle::AddLocalizedText(busyLabel, "gp_crafting", 18, TextAnchor::MiddleCenter, kText)->bold = true;
  RectTransform* bar = MenuStyle::Element("Progress", busy);
  bar->Place({0.5f, 0}, {230, 16}, {0, 16});
  MenuStyle::AddImage(bar, {0.1f, 0.1f, 0.14f, 1}, 8)->raycastTarget = false;
  RectTransform* fill = MenuStyle::Element("Fill", bar);
  fill->sizeDelta = {0, 0};
  MenuStyle::AddImage(fill, kGold, 8)->raycastTarget = false;
  auto* progress = bar->gameObject().AddComponent<Slider>();
  progress->fillRect.Reset(fill);
  progress->interactable = false;
  // A slider that is not interactable is tinted with its disabled colour, so white is set here to
  // leave the gold fill unchanged.
  progress->colors.disabledColor = Color::white();
  busy->gameObject().SetActive(false);

  // Created inactive so that the mode's fields are all filled before it wakes; SetActive(true) at
  // the end of this function is what starts it.
  GameObject* go = GameObject::Create("CraftInput", &c.modesRoot->transform(), false);
  auto* mode = go->AddComponent<CraftInput>();
  mode->modeObjects.emplace_back(&panel->gameObject());
  mode->content.Reset(&snap->content->gameObject());
  mode->slotTemplate = Templates::Get(CraftingPart::kRecipeSlotTemplate);
  mode->scrollSnap.Reset(snap);
  // Resource lines and the energy line share one look. The template belongs to the buildings part
  // and must be registered by the time this runs.
  mode->receiptSlotTemplate = Templates::Get(BuildingsPart::kCostSlotTemplate);
  mode->energySlotTemplate = Templates::Get(BuildingsPart::kCostSlotTemplate);
  // The same object serves as the parent of the cost lines here and as the list to show or hide in
  // receiptList.
  mode->receiptListContent.Reset(&costs->gameObject());
  mode->notEnoughResources.Reset(pulse);
  mode->receiptList.Reset(&costs->gameObject());
  mode->craftAnimation.Reset(&busy->gameObject());
  mode->craftProgress.Reset(progress);
  // The energy count is read where the line is made; this label only mirrors it.
  GameObject* offer = nullptr;
  GameObject* instant = nullptr;
  // Offer and countdown share one spot, so showing both at once would draw them over each other.
  // Both start hidden.
  Text* offerText = Banner(panel, "InstantOffer", {1, 1}, {250, 40}, {-14, -72}, offer);
  Text* instantText = Banner(panel, "InstantCrafting", {1, 1}, {250, 40}, {-14, -72}, instant);
  instantText->color = kGold;
  offer->SetActive(false);
  instant->SetActive(false);
  mode->buyInstantCraftingText.Reset(offerText);
  mode->isInstantCraftingText.Reset(instantText);
  mode->buyInstantCrafting.Reset(offer);
  mode->isInstantCrafting.Reset(instant);

  // The click handlers live on the panel, not on the mode object, so either can be destroyed
  // first. A Ref whose target is gone gives null and the click does nothing.
  Ref<CraftInput> self(mode);
  auto* offerButton = offer->AddComponent<Button>();
  offerButton->onClick.Subscribe([self] {
    if (CraftInput* m = self.get()) m->InstantCraftingGetAd();
  });
  Button* craft = HudButton(strip, "CraftButton", "gp_craft", {1, 0}, {150, 56}, {-14, 40}, [self] {
    if (CraftInput* m = self.get()) m->CraftItem();
  });
  mode->craftButton.Reset(craft);
  // Closing goes through BaseInputMode rather than hiding the panel here, so that the mode is left
  // as well as its picture.
  HudButton(panel, "CloseButton", "close", {1, 1}, {130, 48}, {-14, -14}, [self] {
    if (CraftInput* m = self.get()) BaseInputMode::DeselectMode(m);
  });
  go->SetActive(true);
}

}  // namespace

void CraftingPart::Register() { AddGameplayScenePart(kName, BuildCrafting); }

}  // namespace sv
