/*
 * Adapts toolkit widgets to the persistence screens' field interfaces; a missing widget makes
 * reads fall back to a default and writes to it do nothing.
 */
#include "menu/UiFields.h"

#include "platform/ui/Image.h"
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

void UITextField::SetMarked(bool marked) {
  Image* field = input ? input->GetComponent<Image>() : nullptr;
  // Leaving early on an unchanged state also keeps a second marking from storing the red as the
  // normal colour.
  if (!field || marked == marked_) return;
  if (marked) {
    normal_ = field->color;
    field->color = {1.0f, 0.78f, 0.76f, 1.0f};  // a light red the dark text still reads on
    // Subscribed once, at the first marking, and kept: an edit clears the mark, while `SetText`
    // writes without notifying and leaves it.
    if (!editToken_)
      editToken_ = input->onValueChanged.Subscribe([this](const std::string&) { SetMarked(false); });
  } else {
    field->color = normal_;
  }
  marked_ = marked;
}

float UISliderField::GetValue() const { return slider ? slider->value() : 0.0f; }

void UISliderField::SetValue(float value) {
  if (slider) slider->SetValueWithoutNotify(value);
}

void UIToggleField::SetValue(bool value) {
  value_ = value;
  if (image) image->color = value ? onColor : offColor;
}

}  // namespace sv
