#pragma once

#include <string>

#include "platform/scene/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace sv {

class Text;

// A one-line text box. Tapping it selects it (and asks the platform for text input); typed
// text is inserted at the caret, filtered by the content type and cut at the character
// limit. Enter or a tap elsewhere ends the edit (onEndEdit); Escape restores the text it
// had when the edit began.
class InputField : public Selectable,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public ITextInputHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // 0: no limit; counted in characters, not bytes
  float caretBlinkRate = 0.85f;
  Color caretColor = Color(0.1f, 0.1f, 0.1f, 1);
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Replaces the text (filtered and limited as typing would be), caret at the end.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  bool isFocused() const { return focused_; }
  // In characters from the start.
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int position);
  // Whether `c` may be inserted at `position` into `current` for this content type.
  bool IsValidChar(const std::u32string& current, int position, char32_t c) const;
  // The caret's screen position (top and bottom of the line, y up) while focused.
  bool CaretScreenLine(Vector2& top, Vector2& bottom) const;
  bool CaretVisible() const;

  void Awake() override;
  void Update() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(const std::string& utf8) override;
  void OnKey(UIKey key) override;

 private:
  void Apply(std::u32string text, bool notify);
  void Refresh();
  int CaretFromScreen(Vector2 screen) const;
  std::string text_;
  std::string original_;
  int caret_ = 0;
  bool focused_ = false;
  float blinkStart_ = 0;
};

// Draws the caret of the InputField above it; made by the field itself.
class InputCaret : public Graphic {
 public:
  InputCaret() { raycastTarget = false; }
  void Draw(UIDrawContext& ctx) override;
};

}  // namespace sv
