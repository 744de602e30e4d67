#pragma once

namespace sv {

class RectTransform;

// The layout pass, run top-down by each canvas, and the size queries it is built from.
namespace UILayout {
// Recomputes every active child of `parent` (and below) from `parent`'s computed rectangle.
void LayoutChildren(RectTransform& parent);
// Recomputes one element and everything below it.
void LayoutElementTree(RectTransform& element, const RectTransform* parent);
// What an element asks for on an axis (0 = width, 1 = height): a LayoutElement override,
// its layout group's need, its text's need, or else its current size.
float PreferredSize(const RectTransform& element, int axis);
bool IgnoresLayout(const RectTransform& element);
}  // namespace UILayout

}  // namespace sv
