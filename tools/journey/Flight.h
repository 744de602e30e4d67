#pragma once

#include <string>

namespace sv {

class ShipBuilding;

// Boards the ship, fills its tank, takes off and lands where it is sent.
class Flight {
 public:
  // One step toward the planet named `planetKey` (empty: into orbit and no further). Once
  // landed there he gets out, unless the landing itself was all that was asked.
  static void Fly(const std::string& planetKey, bool stayAboard = false);
  // The nearest standing ship on the astronaut's planet.
  static ShipBuilding* ShipHere();
};

}  // namespace sv
