#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/UIGeometry.h"

namespace sv {

class RectTransform;

// Places the active children of its element in a row or a column. Children are anchored to
// the element's upper-left corner and positioned (and sized, where the group controls
// size) in every layout pass, so switching the group off freezes them where they are.
class HorizontalOrVerticalLayoutGroup : public Component {
 public:
  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

  bool vertical() const { return vertical_; }
  // Children that take part, in arrangement order.
  std::vector<RectTransform*> LayoutChildren() const;
  // Size the group needs on an axis (0 = width, 1 = height): padding, children, spacing.
  float PreferredSize(int axis) const;
  // Positions the children inside the element's computed rectangle.
  void Arrange();

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Resizes its element to the preferred size of its content (a layout group or a text),
// as scroll-view contents that grow with their children need.
class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace sv
