/*
 * Runs the ship's control screen. Start builds one carousel slot per planet, and the carousel
 * reports its choice to OnSelectedPlanet, which stores the index GoToPlanet later flies to. Update
 * reads the flight path each frame and switches between the take-off and orbit panels, while the
 * button handlers reach the ship through PlayerShip, which is null when the player sits in none.
 */
#include "flight/FlightInput.h"

#include <string>

#include "core/QuestActions.h"
#include "flight/PlanetIcon.h"
#include "flight/ShipBuilding.h"
#include "flight/ShipFlightPath.h"
#include "guidance/Toast.h"
#include "input/BaseInputMode.h"
#include "input/InputSystem.h"
#include "inventory/InventoryManager.h"
#include "loading/Loading.h"
#include "planet/Planet.h"
#include "player/Player.h"
#include "platform/loc/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITextures.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "widgets/IconRenderer.h"
#include "widgets/ScrollSnap.h"
#include "widgets/UISlot.h"

namespace sv {

ShipBuilding* FlightInput::PlayerShip() {
  return Player::Instance ? Player::Instance->GetCurrentShip() : nullptr;
}

ShipFlightPath* FlightInput::PlayerPath() {
  ShipBuilding* ship = PlayerShip();
  return ship ? ship->GetShipPath() : nullptr;
}

void FlightInput::Awake() {
  BaseInputMode::InitializeInputMode(this);
  if (ScrollSnap* scroll = planetScroll.get()) {
    // The carousel is remembered next to its token, so OnDestroy unsubscribes from the very object
    // subscribed to here, even if planetScroll has been pointed elsewhere since.
    subscribedScroll_.Reset(scroll);
    selectionToken_ = scroll->OnSelectedID.Subscribe([this](int id) { OnSelectedPlanet(id); });
  }
  Instance = this;
  InputSystem::flightMode.Reset(this);
}

void FlightInput::OnDestroy() {
  if (ScrollSnap* scroll = subscribedScroll_.get(); scroll && selectionToken_ >= 0)
    scroll->OnSelectedID.Unsubscribe(selectionToken_);
  // A newer instance may have taken the slot already; only the current holder clears it.
  if (Instance == this) Instance = nullptr;
}

void FlightInput::Start() {
  RectTransform* content = planetContent.get();
  if (!content || !planetSlot) return;
  for (size_t i = 0; i < planets.size(); ++i) {
    GameObject* go = Instantiate(planetSlot, &content->transform());
    auto* slot = go ? go->GetComponent<UISlot>() : nullptr;
    if (!slot) continue;
    slot->LoadSlot(Picture{}, std::to_string(i));
    slots_.emplace_back(slot);
  }
  // The planets may still be generating when the scene starts: their pictures are drawn
  // when the controls first open, from the finished surfaces.
  DrawIcons();
}

// Can be called repeatedly: pictures already drawn are kept, and only planets whose picture came
// back null are tried again. Start makes the first attempt and OnSelectMode repeats it at each
// opening until none is left.
void FlightInput::DrawIcons() {
  if (iconsDrawn_) return;
  icons_.resize(planets.size());
  bool all = true;
  for (size_t i = 0; i < planets.size() && i < slots_.size(); ++i) {
    if (icons_[i]) continue;
    Planet* planet = planets[i].get();
    if (planet) icons_[i] = RenderPlanetIcon(*planet);
    if (!icons_[i]) {
      all = false;
      continue;
    }
    if (UISlot* slot = slots_[i].get(); slot && slot->slotImage)
      UITextures::Apply(*slot->slotImage, icons_[i]);
  }
  if (all) {
    // The icon camera is released only after the last picture, since any planet still without one
    // will need it at the next opening.
    iconsDrawn_ = true;
    IconRenderer::DestroyCamera();
  }
}

void FlightInput::OnSelectMode() {
  // Opening the controls also undoes the button lock that TakeOff leaves behind.
  DrawIcons();
  if (Slider* s = takeoffSlider.get()) s->SetValue(0);
  if (Button* b = exitButton.get()) b->interactable = true;
  if (Button* b = takeoffButton.get()) b->interactable = true;
  ShowFuelCount();
}

void FlightInput::OnDeselectMode() {
  if (!Loading::IsLoading) AdsManager::HideUpperBanner();
}

void FlightInput::ShowFuelCount() {
  const InventoryItemData* held =
      InventoryManager::Instance && fuelItem ? InventoryManager::Instance->GetItem(fuelItem) : nullptr;
  // An item missing from the inventory shows as 0.
  if (Text* t = fuelCount.get()) t->text = std::to_string(held ? held->Count : 0);
}

void FlightInput::OnSelectedPlanet(int id) {
  // Checked for a negative value first, because the cast to size_t would turn -1 into a huge
  // number.
  if (id < 0 || static_cast<size_t>(id) >= planets.size()) return;
  Planet* planet = planets[id].get();
  if (Text* t = planetName.get()) t->text = planet ? Localization::Get(planet->planetName) : "";
  SelectedPlanet = id;
}

void FlightInput::TryRefuel() {
  ShipBuilding* ship = PlayerShip();
  if (!ship) return;
  // A full tank is turned away before the inventory is touched: AddFuel clamps at maxFuel, so the
  // cell would be spent for nothing.
  if (ship->IsFull()) {
    AudioManager::PlaySound(Sounds::error);
    Toast::ShowToast(Localization::Get("shpfueled"), 2.0f);
    return;
  }
  const InventoryItemData cell(fuelItem, 1);
  InventoryManager* inventory = InventoryManager::Instance;
  if (fuelItem && inventory && inventory->CheckAvailability({&cell, 1})) {
    ship->AddFuel(1);
    inventory->SubResources({&cell, 1});
    ShowFuelCount();
    AudioManager::PlaySound(Sounds::fuel);
    Toast::ShowToast(Localization::Get("shpfueled"), 2.0f);
    return;
  }
  AudioManager::PlaySound(Sounds::error);
  Toast::ShowToast(Localization::Get("dntenghfuel"), 2.0f);
}

void FlightInput::TakeOff() {
  ShipBuilding* ship = PlayerShip();
  // TryTakeOff refuses on an empty tank and shows its own message, so only the error sound is
  // added here. On success it has already used one unit of fuel.
  if (ship && ship->TryTakeOff()) {
    // Both buttons stay locked for the flight, so a second press cannot start another take-off and
    // burn another unit.
    if (Button* b = exitButton.get()) b->interactable = false;
    if (Button* b = takeoffButton.get()) b->interactable = false;
    return;
  }
  AudioManager::PlaySound(Sounds::error);
}

void FlightInput::GoToPlanet() {
  // The index is checked again because SelectedPlanet is a public field that can be set without
  // passing through OnSelectedPlanet, and the planet list may be empty.
  if (!Player::Instance || SelectedPlanet < 0 || static_cast<size_t>(SelectedPlanet) >= planets.size())
    return;
  if (Planet* planet = planets[SelectedPlanet].get()) Player::Instance->FlightToPlanet(planet);
}

void FlightInput::ExitFromShip() {
  Player* player = Player::Instance;
  ShipFlightPath* path = PlayerPath();
  // Only while the ship stands: once it burns, the way out is a landing.
  if (!player || !PlayerShip() || (path && path->IsFlying())) return;
  player->EnterPlanet(player->GetCurrentPlanet(), player->GetPosition());
}

void FlightInput::Update() {
  ShipBuilding* ship = PlayerShip();
  ShipFlightPath* path = ship ? ship->GetShipPath() : nullptr;
  if (!path) return;
  GameObject* orbit = orbitUI.get();
  GameObject* takeoff = takeoffUI.get();
  if (path->FlightType() == ShipFlightPath::flightType::orbit) {
    // Update comes through here every frame in orbit; testing for the hidden panel makes the quest
    // action count once per switch to orbit, not once per frame.
    if (orbit && !orbit->activeSelf()) {
      QuestActions::AddActions(1, "onorbit");
      orbit->SetActive(true);
    }
    if (takeoff) takeoff->SetActive(false);
    // The take-off gauges rest while in orbit.
    return;
  }
  if (Slider* s = takeoffSlider.get()) s->SetValue(path->GetTakeOffValue());
  // The gauge covers a share of the remaining gap each frame: from 0.2 toward 1.0 at dt 0.05 the
  // share is 0.1, giving 0.28. The clamp stops a long frame from overshooting.
  if (Slider* s = fuelSlider.get())
    s->SetValue(s->value() + (ship->FuelShare() - s->value()) * Mathf::Clamp01(kGaugeRate * Time::deltaTime()));
  if (takeoff && !takeoff->activeSelf()) {
    if (orbit) orbit->SetActive(false);
    takeoff->SetActive(true);
  }
}

}  // namespace sv
