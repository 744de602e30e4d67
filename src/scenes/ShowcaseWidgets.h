#pragma once

namespace sv {

class GameObject;

// Turns `canvas` into the showcase's interface: a panel with one of every widget kind
// (labels in several sizes and both alphabets, a localized label, buttons, a slider that
// sets the sound level, an integer-only text field, a horizontal scroll view of slots in a
// layout group, filled and radial images, a fading canvas group, a world label) and the
// event system that drives them. Also connects the interface to the window, the input and
// the renderer, and opens the sound device.
void BuildShowcaseWidgets(GameObject& canvas);

}  // namespace sv
