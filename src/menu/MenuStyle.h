#pragma once

#include <functional>
#include <string>

#include "platform/math/Math.h"
#include "platform/ui/UIGeometry.h"

namespace sv {

class Button;
class Canvas;
class Image;
class InputField;
class RectTransform;
class Slider;
class Text;
class Transform;

// The look of the front door and its overlays, shared by the menu scene and the persistent
// service objects: dark translucent panels over the star field, rounded finger-sized buttons
// with bold labels. Sizes are canvas units of a 1280 x 720 (or 720 x 1280) reference screen.
namespace MenuStyle {

inline const Color kPanel{0.04f, 0.06f, 0.12f, 0.86f};
inline const Color kCard{0.12f, 0.16f, 0.26f, 0.95f};
inline const Color kPrimary{0.98f, 0.56f, 0.16f, 1.0f};   // the orange of the visor
inline const Color kSecondary{0.2f, 0.36f, 0.62f, 1.0f};
inline const Color kDanger{0.78f, 0.22f, 0.22f, 1.0f};
inline const Color kField{0.9f, 0.92f, 0.96f, 1.0f};
inline const Color kTextLight{0.95f, 0.96f, 1.0f, 1.0f};
inline const Color kTextDim{0.66f, 0.72f, 0.84f, 1.0f};
inline const Color kTextDark{0.08f, 0.1f, 0.16f, 1.0f};

constexpr float kButtonHeight = 88.0f;
constexpr float kCorner = 18.0f;

// A screen-space canvas drawn at `sortingOrder`, scaled for the current orientation.
Canvas* CreateCanvas(const std::string& name, int sortingOrder, Transform* parent = nullptr);

RectTransform* Element(const std::string& name, RectTransform* parent);
Image* AddImage(RectTransform* rt, const Color& color, float corner = 0.0f);
Text* AddText(RectTransform* rt, const std::string& text, float size,
              TextAnchor alignment = TextAnchor::MiddleCenter, const Color& color = kTextLight);
// A label showing a localization key, kept current when the language changes.
Text* AddLocalizedText(RectTransform* rt, const std::string& key, float size,
                       TextAnchor alignment = TextAnchor::MiddleCenter,
                       const Color& color = kTextLight);
// A rounded button with a localized label (empty key: no label) that runs `onClick`.
Button* MakeButton(RectTransform* parent, const std::string& name, const std::string& key,
                   const Color& color, std::function<void()> onClick, float labelSize = 32.0f);
// A slider from `min` to `max` with a track, a fill and a round handle.
Slider* MakeSlider(RectTransform* parent, const std::string& name, float min, float max);
// A one-line text box with a dark text on a light field.
InputField* MakeInput(RectTransform* parent, const std::string& name, bool digitsOnly);

}  // namespace MenuStyle

}  // namespace sv
