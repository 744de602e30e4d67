#pragma once

#include <string>

namespace sv {

// The few widget operations the persistence screens need. The menu scene binds the real
// toolkit widgets through these, so world selection and settings keep their rules here and
// run without any interface at all (tests, headless runs).
class ITextField {
 public:
  virtual ~ITextField() = default;
  virtual std::string GetText() const = 0;
  virtual void SetText(const std::string& text) = 0;
  // Labels ignore this; inputs stop taking typing while it is off.
  virtual void SetInteractable(bool interactable) {}
  // Shows that the last attempt found this field wrong; editing it takes the mark off.
  virtual void SetMarked(bool marked) {}
};

class IToggle {
 public:
  virtual ~IToggle() = default;
  virtual bool GetValue() const = 0;
  virtual void SetValue(bool value) = 0;
};

class ISlider {
 public:
  virtual ~ISlider() = default;
  virtual float GetValue() const = 0;
  virtual void SetValue(float value) = 0;
};

}  // namespace sv
