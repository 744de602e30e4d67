/*
 * Brings the astronaut to another planet one tap or walk at a time, deciding afresh on each call
 * from the live scene. Fly splits on flight mode: aboard, it handles the orbit screen, then
 * arrival, refuelling and take-off in that order; on foot, it gets a ship, then fuel, then boards.
 * A call does at most one step, so the caller has to repeat it.
 */
#include "Flight.h"

#include "AutopilotRun.h"
#include "CraftPlanner.h"
#include "Placement.h"
#include "Fingers.h"
#include "WorldQuery.h"
#include "flight/FlightInput.h"
#include "flight/ShipBuilding.h"
#include "flight/ShipFlightPath.h"
#include "planet/Planet.h"
#include "planet/PlanetManager.h"
#include "platform/scene/Find.h"
#include "player/Player.h"
#include "widgets/ScrollSnap.h"

namespace sv {

// The strict comparison keeps the first of two equally near ships. Null when none stands here,
// which Fly takes as the cue to build one.
ShipBuilding* Flight::ShipHere() {
  ShipBuilding* best = nullptr;
  for (ShipBuilding* ship : FindObjectsOfType<ShipBuilding>())
    if (ship->IsInitialized() && !ship->IsRemoved() &&
        WorldQuery::OnPlayersPlanet(ship->transform().position()))
      if (!best || WorldQuery::DistanceToPlayer(ship->transform().position()) <
                       WorldQuery::DistanceToPlayer(best->transform().position()))
        best = ship;
  return best;
}

void Flight::Fly(const std::string& planetKey, bool stayAboard) {
  FlightInput* flight = FlightInput::Instance;
  Player* player = Player::Instance;
  if (!flight || !player) return;
  if (flight->ModeEnabled()) {
    ShipBuilding* ship = FlightInput::PlayerShip();
    ShipFlightPath* path = FlightInput::PlayerPath();
    if (!ship) return;
    GameObject* orbit = flight->orbitUI.get();
    if (orbit && orbit->activeInHierarchy()) {
      if (planetKey.empty()) return;
      int want = -1;
      // The index in flight->planets serves as the carousel index; a name not listed leaves -1 and
      // the call does nothing.
      for (int i = 0; i < static_cast<int>(flight->planets.size()); ++i)
        if (Planet* p = flight->planets[i].get(); p && p->planetName == planetKey) want = i;
      ScrollSnap* snap = flight->planetScroll.get();
      if (want < 0 || !snap) return;
      // Turning and confirming take separate calls: FlyButton is tapped only once the wanted
      // planet is already selected.
      if (snap->SelectedItemID != want)
        Fingers::TurnCarouselTo(*snap, want);
      else
        Fingers::TapButton("FlyButton");
      return;
    }
    if (path && path->IsFlying()) return;  // climbing or landing
    // Standing on the planet it was sent to: out, to do what he came for.
    const Planet* at = PlanetManager::GetNearPlanet(ship->transform().position());
    if (!stayAboard && !planetKey.empty() && at && at->planetName == planetKey) {
      Fingers::TapButton("ExitButton");
      return;
    }
    // Comes before take-off so that held cells go in, one tap per call, until the tank is full.
    if (!ship->IsFull() && WorldQuery::Held("FuelCell") > 0) {
      Fingers::TapButton("RefuelButton");
      return;
    }
    if (ship->GetCurrentFuel() > 0) {
      Fingers::TapButton("TakeOffButton");
      return;
    }
    Fingers::TapButton("ExitButton");  // no fuel: out, to make some
    return;
  }
  // Building a ship or a station for fuel keeps its own menu open: those steps come first.
  ShipBuilding* ship = ShipHere();
  if (!ship) {
    Placement::Build("Ship");
    return;
  }
  // Fuel in the tank or one held cell is enough to board, since refuelling happens aboard.
  if (ship->GetCurrentFuel() == 0 && WorldQuery::Held("FuelCell") == 0) {
    CraftPlanner::Take(CraftPlanner::CraftOnce("FuelCell", 0));
    return;
  }
  if (Fingers::BackToPlanetView()) return;
  Fingers::TapOrWalk<ShipBuilding>(ship, ship->transform().position());
}

}  // namespace sv
