#pragma once

#include "platform/scene/Component.h"

namespace sv {

class RectTransform;

// Lays the lower part of the inventory screen out for the width of the screen. A wide
// (landscape) screen keeps the description at its reading width, with the "where to find"
// and use buttons in the two lower corners. A narrow (portrait) one, about 400 units across,
// has neither room: the description spans the width less its margins and wraps, and the
// use button stands above the "where to find" one. A low screen moves the carousel up and
// the lower part down.
class InventoryLayout : public Component {
 public:
  static constexpr float kDescriptionWidth = 720.0f;
  static constexpr float kMargin = 20.0f;
  // Narrower than this, the two buttons no longer fit side by side.
  static constexpr float kNarrowWidth = 640.0f;
  // Lower than this (a phone held sideways, about 400 units), the description would reach
  // the enlarged selected slot: the carousel rises and the lower part comes down a little.
  static constexpr float kShortHeight = 430.0f;

  RectTransform* area = nullptr;  // the screen's whole area (the canvas)
  RectTransform* carousel = nullptr;
  RectTransform* description = nullptr;
  RectTransform* useButton = nullptr;
  RectTransform* whereButton = nullptr;

  // Places everything for the area's current width.
  void Apply();
  void LateUpdate() override { Apply(); }
};

}  // namespace sv
