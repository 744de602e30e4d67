#include "menu/UiFields.h"

#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sv {

std::string UITextField::GetText() const {
  if (input) return input->text();
  return label ? label->text : std::string();
}

void UITextField::SetText(const std::string& text) {
  if (input)
    input->SetTextWithoutNotify(text);
  else if (label)
    label->text = text;
}

void UITextField::SetInteractable(bool interactable) {
  if (input) input->interactable = interactable;
}

float UISliderField::GetValue() const { return slider ? slider->value() : 0.0f; }

void UISliderField::SetValue(float value) {
  if (slider) slider->SetValueWithoutNotify(value);
}

}  // namespace sv
