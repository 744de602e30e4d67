#pragma once

#include "platform/scene/Component.h"

namespace sv {

class PlanetGenerator;
struct PlanetSettings;

// The generator test panel of the planet test scene: one button regenerates the planet, the
// other draws new terrain settings and colours first. Never part of the game's scenes.
class UserInterface : public Component {
 public:
  PlanetGenerator* generator = nullptr;

  // The generate button.
  void Generate();
  // The randomize button.
  void Randomize();

  // New terrain settings and colours from the shared generator, in the panel's order. The
  // ranges show the scale of the settings: sizes and heights in units of the radius.
  static void RandomizeSettings(PlanetSettings& settings);
};

}  // namespace sv
