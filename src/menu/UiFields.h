#pragma once

#include <string>

#include "persistence/UiBindings.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace sv {

class InputField;
class Image;
class Slider;
class Text;

// The persistence screens' text seam over a toolkit widget on the same object: an input
// field when there is one (typing, interactable), else a label.
class UITextField : public Component, public ITextField {
 public:
  InputField* input = nullptr;
  Text* label = nullptr;

  std::string GetText() const override;
  void SetText(const std::string& text) override;
  void SetInteractable(bool interactable) override;
  void SetMarked(bool marked) override;

 private:
  bool marked_ = false;
  Color normal_;
  int editToken_ = 0;
};

// The settings screen's slider seam over a toolkit slider.
class UISliderField : public Component, public ISlider {
 public:
  Slider* slider = nullptr;

  float GetValue() const override;
  void SetValue(float value) override;
};

// The settings screen's switch: a button that flips its value, lit while on.
class UIToggleField : public Component, public IToggle {
 public:
  Image* image = nullptr;
  Color onColor, offColor;

  bool GetValue() const override { return value_; }
  void SetValue(bool value) override;
  void Flip() { SetValue(!value_); }

 private:
  bool value_ = false;
};

}  // namespace sv
