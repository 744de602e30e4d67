/*
 * Starts planet generation, either with the generator's present settings or after drawing new
 * ones. Paired settings are drawn from ranges that meet at one bound.
 */
#include "planet/UserInterface.h"

#include "planet/PlanetGenerator.h"
#include "platform/random/Random.h"

namespace sv {

void UserInterface::Generate() {
  if (generator) generator->StartGeneration();
}

void UserInterface::Randomize() {
  // Without a generator nothing is drawn, so the shared random sequence does not advance.
  if (!generator) return;
  RandomizeSettings(*generator);
  generator->StartGeneration();
}

// The order of the draws matters: moving a line changes which random number each later setting
// receives.
void UserInterface::RandomizeSettings(PlanetSettings& s) {
  s.MaxAmountOfContinents = Random::Range(0, 15);
  s.ContinentsMinSize = Random::Range(0.1f, 0.5f);
  // The minimum was drawn up to 0.5 and the maximum starts there, so the pair cannot cross.
  s.ContinentsMaxSize = Random::Range(0.5f, 1.0f);
  s.MountainBaseSize = Random::Range(0.1f, 1.0f);
  s.MaxAmountOfMountains = static_cast<float>(Random::Range(1, 19));
  s.MinMountainHeight = Random::Range(0.01f, 0.1f);
  s.MaxMountainHeight = Random::Range(0.1f, 0.5f);
  s.MinLandExtrusionHeight = Random::Range(0.01f, 0.05f);
  s.MaxLandExtrusionHeight = Random::Range(0.05f, 1.0f);
  s.MinBumpFactor = Random::Range(0.75f, 1.01f);
  s.MaxBumpFactor = Random::Range(1.01f, 1.25f);
  s.DrawShore = Random::Range(0, 100) >= 50;
  s.MinShoreWidth = Random::Range(0.01f, 0.05f);
  s.MaxShoreWidth = Random::Range(0.05f, 0.15f);
  s.SmoothNormals = Random::Range(0, 100) <= 50;
  for (ColorSetting& c : s.Colors) {
    const float r = Random::Range(0.0f, 1.0f);
    const float g = Random::Range(0.0f, 1.0f);
    const float b = Random::Range(0.0f, 1.0f);
    c.color = {r, g, b, 1};
  }
}

}  // namespace sv
