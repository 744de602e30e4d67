#pragma once

#include <string>

namespace sv {

// Mines the nearest deposit of an item that a tap can reach.
class Miner {
 public:
  // One step toward mining `itemName`: a tap on the deposit when it shows, else a walk.
  static void Mine(const std::string& itemName);
};

}  // namespace sv
