#pragma once

#include <string>

#include "platform/math/Math.h"

namespace sv {

class Planet;

// What the autopilot reads of the game to choose its next tap: what the inventory holds,
// where the astronaut stands, which deposits lie on which planet.
class WorldQuery {
 public:
  static int Held(const std::string& itemName);
  static float DistanceToPlayer(const Vector3& p);
  static Planet* PlayersPlanet();
  static bool OnPlayersPlanet(const Vector3& p);
  // True when a whole or regrowing deposit of the item stands on the planet.
  static bool DepositOn(const std::string& itemName, const Planet* planet);
  static bool DepositHere(const std::string& itemName) {
    return DepositOn(itemName, PlayersPlanet());
  }
};

}  // namespace sv
