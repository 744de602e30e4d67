/*
 * Places child elements in a row or a column and reports how much room they would like. Both jobs
 * start from the same filtered child list and take each size from the child's preference or its
 * current size, depending on whether the group controls that axis. Arrange measures the main axis
 * first, shares out spare room, and then walks a cursor along the children, writing anchors, sizes
 * and positions.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayout.h"

namespace sv {
namespace {

// With both anchors at one place sizeDelta is the size itself; with them apart it is a difference
// from the anchored span, so the computed rectangle is read instead.
float CurrentSize(const RectTransform& e, int axis) {
  if (e.anchorMin[axis] == e.anchorMax[axis]) return e.sizeDelta[axis];
  return e.rect().size()[axis];
}

}  // namespace

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* child : transform().children()) {
    GameObject& go = child->gameObject();
    if (!go.activeSelf() || go.IsDestroyPending()) continue;
    auto* rt = go.GetComponent<RectTransform>();
    if (rt && !UILayout::IgnoresLayout(*rt)) out.push_back(rt);
  }
  if (reverseArrangement) std::reverse(out.begin(), out.end());
  return out;
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
  const int mainAxis = vertical_ ? 1 : 0;
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  auto children = LayoutChildren();
  float sum = 0, biggest = 0;
  for (RectTransform* c : children) {
    float s = control ? UILayout::PreferredSize(*c, axis) : CurrentSize(*c, axis);
    sum += s;
    biggest = std::max(biggest, s);
  }
  // Across the main axis the largest child decides; along it sizes and gaps add up: 20, 30 and 40
  // with spacing 5 and padding 10 give 110.
  if (axis != mainAxis) return pad + biggest;
  return pad + sum + (children.empty() ? 0.0f : spacing * (children.size() - 1));
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  auto children = LayoutChildren();
  if (children.empty()) return;

  const int a = vertical_ ? 1 : 0;  // main axis
  // Vectors are indexed by a and c, so the same code lays out rows and columns.
  const int c = 1 - a;
  const Vector2 size = self->rect().size();
  const bool controlMain = a == 0 ? childControlWidth : childControlHeight;
  const bool controlCross = c == 0 ? childControlWidth : childControlHeight;
  const bool expandMain = a == 0 ? childForceExpandWidth : childForceExpandHeight;
  const bool expandCross = c == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float padMainStart = a == 0 ? padding.left : padding.top;
  const float padMain = a == 0 ? padding.horizontal() : padding.vertical();
  const float padCrossStart = c == 0 ? padding.left : padding.top;
  const float padCross = c == 0 ? padding.horizontal() : padding.vertical();
  // Alignment fractions measured from the left and from the top.
  const float alignMain = a == 0 ? AnchorX(childAlignment) : AnchorYDown(childAlignment);
  const float alignCross = c == 0 ? AnchorX(childAlignment) : AnchorYDown(childAlignment);

  const size_t n = children.size();
  std::vector<float> mainSize(n), cell(n);
  // The early return for no children keeps n - 1 from wrapping round and the division by n below
  // valid.
  float total = spacing * (n - 1);
  for (size_t i = 0; i < n; ++i) {
    mainSize[i] = controlMain ? UILayout::PreferredSize(*children[i], a)
                              : CurrentSize(*children[i], a);
    total += mainSize[i];
  }
  const float innerMain = size[a] - padMain;
  // Three children of 60 with spacing 10 take 200; in an inner length of 260 each gets 20 extra.
  const float extra = expandMain && total < innerMain ? (innerMain - total) / n : 0.0f;
  float used = spacing * (n - 1);
  for (size_t i = 0; i < n; ++i) {
    if (controlMain) mainSize[i] += extra;
    // A controlled child grows to fill its cell, 80 in that example; another keeps its 60 inside a
    // cell of 80.
    cell[i] = controlMain ? mainSize[i] : mainSize[i] + extra;
    used += cell[i];
  }
  // Children that overflow start at the padding, because negative spare room counts as zero.
  const float start = padMainStart + std::max(0.0f, innerMain - used) * alignMain;
  const float innerCross = size[c] - padCross;

  float cursor = start;
  for (size_t i = 0; i < n; ++i) {
    RectTransform& child = *children[i];
    float crossSize;
    if (controlCross)
      crossSize = expandCross ? innerCross : UILayout::PreferredSize(child, c);
    else
      crossSize = CurrentSize(child, c);
    Vector2 childSize;
    childSize[a] = mainSize[i];
    childSize[c] = crossSize;
    // Offsets of the child's upper-left corner from the group's upper-left, x right, y down.
    Vector2 fromTopLeft;
    // Aligns a child within its cell: 20 spare at fraction 0.5 moves it by 10. Controlled children
    // have nothing spare here.
    fromTopLeft[a] = cursor + (cell[i] - mainSize[i]) * alignMain;
    fromTopLeft[c] = padCrossStart + (innerCross - crossSize) * alignCross;

    // Pinning both anchors to the group's upper-left corner makes sizeDelta a plain size and
    // anchoredPosition an offset from that corner.
    child.anchorMin = child.anchorMax = {0, 1};
    if (controlMain) child.sizeDelta[a] = childSize[a];
    if (controlCross) child.sizeDelta[c] = childSize[c];
    // The position is that of the pivot, with y upwards: a 100 by 40 child at offset (10, 20) with
    // a central pivot gets (60, -40).
    child.anchoredPosition = {fromTopLeft.x + childSize.x * child.pivot.x,
                              -(fromTopLeft.y + childSize.y * (1 - child.pivot.y))};
    cursor += cell[i] + spacing;
  }
}

}  // namespace sv
