#pragma once

#include "menu/SkinCostumization.h"
#include "platform/math/Math.h"

namespace sv {

// The suit and visor colours of the skin screen, in the order of SkinCostumization::Color.
// Whoever dresses an astronaut from the saved "skinData" reads them here.
inline const Color& SkinPaletteColor(int id, int fallback) {
  static const Color colors[SkinCostumization::kColorCount] = {
      {0.93f, 0.94f, 0.96f, 1}, {0.86f, 0.16f, 0.14f, 1}, {1.0f, 0.55f, 0.1f, 1},
      {0.98f, 0.86f, 0.18f, 1}, {0.26f, 0.74f, 0.3f, 1},  {0.2f, 0.8f, 0.88f, 1},
      {0.2f, 0.38f, 0.9f, 1},   {0.58f, 0.3f, 0.86f, 1}};
  return colors[(id >= 0 && id < SkinCostumization::kColorCount) ? id : fallback];
}

}  // namespace sv
