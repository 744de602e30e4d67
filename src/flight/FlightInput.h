#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "input/InputMode.h"
#include "platform/scene/Object.h"
#include "platform/scene/Templates.h"

namespace sv {

class Button;
class InventoryItem;
class Planet;
class RectTransform;
class ScrollSnap;
class ShipBuilding;
class ShipFlightPath;
class Slider;
class Text;
class UISlot;
struct Sprite;

// The ship's controls, the input mode selected while the player sits in the ship. The
// take-off panel (fuel gauge, take-off progress, refuel, take-off and exit buttons) shows
// while the ship is docked, taking off or landing; the orbit panel (a carousel of the
// system's planets with the chosen one's name and a fly button) while it circles.
class FlightInput : public InputMode {
 public:
  static inline FlightInput* Instance = nullptr;
  // How fast the fuel gauge eases to the tank level (share of the way per second).
  static constexpr float kGaugeRate = 2.0f;

  // Scene-wired.
  Ref<Slider> takeoffSlider;
  Ref<Slider> fuelSlider;
  Ref<GameObject> orbitUI;
  Ref<GameObject> takeoffUI;
  Ref<Button> takeoffButton;
  Ref<Button> exitButton;
  Ref<Text> fuelCount;
  InventoryItem* fuelItem = nullptr;
  int32_t SelectedPlanet = 0;
  std::vector<Ref<Planet>> planets;
  Prefab planetSlot;  // a UISlot
  Ref<RectTransform> planetContent;
  Ref<ScrollSnap> planetScroll;
  Ref<Text> planetName;

  // Carousel selection: a destination index; one outside the list is ignored.
  void OnSelectedPlanet(int id);
  void TryRefuel();
  void TakeOff();
  void GoToPlanet();
  void ExitFromShip();

  // The ship and flight path of the player, while the player sits in one.
  static ShipBuilding* PlayerShip();
  static ShipFlightPath* PlayerPath();
  // The planets' carousel pictures, once drawn from the planets.
  bool IconsDrawn() const { return iconsDrawn_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  void OnSelectMode() override;
  void OnDeselectMode() override;

 private:
  void ShowFuelCount();
  void DrawIcons();
  int selectionToken_ = -1;
  Ref<ScrollSnap> subscribedScroll_;
  std::vector<Ref<UISlot>> slots_;
  // The interface does not keep textures alive: the carousel's pictures are held here.
  std::vector<std::shared_ptr<Sprite>> icons_;
  bool iconsDrawn_ = false;
};

}  // namespace sv
