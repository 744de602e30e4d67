/*
 * Edits one line of text held as UTF-8, with the caret counted in code points. Each edit decodes
 * the text, changes the copy and moves the caret, then goes through Apply, which stores the
 * result, updates the label and placeholder and tells listeners. Selecting the field starts an
 * edit and remembers the text for Escape; deselecting it ends the edit. The caret is a separate
 * child graphic that asks the field each time it draws whether and where to show.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include <imgui.h>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "platform/ui/Utf8.h"

namespace sv {

bool InputField::IsValidChar(const std::u32string& cur, int pos, char32_t c) const {
  // Control characters, line breaks and tabs among them, are refused for every content type, which
  // keeps the text on one line.
  if (c < 0x20 || c == 0x7F) return false;
  const bool isDigit = c >= U'0' && c <= U'9';
  // Nothing goes in front of a leading minus sign.
  const bool beforeMinus = pos == 0 && !cur.empty() && cur[0] == U'-';
  switch (contentType) {
    case ContentType::Standard:
      return true;
    case ContentType::Alphanumeric:
      return isDigit || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    case ContentType::IntegerNumber:
      if (beforeMinus) return false;
      if (isDigit) return true;
      return c == U'-' && pos == 0;
    case ContentType::DecimalNumber: {
      if (beforeMinus) return false;
      if (isDigit) return true;
      if (c == U'-') return pos == 0;
      // One separator of either kind is allowed: after "1,5" both a point and a comma are refused.
      if (c == U'.' || c == U',')
        return cur.find(U'.') == std::u32string::npos && cur.find(U',') == std::u32string::npos;
      return false;
    }
  }
  return false;
}

// The caret is clamped and the text stored before listeners run, so they read the new state.
// Unchanged text refreshes the label but raises no event.
void InputField::Apply(std::u32string cps, bool notify) {
  std::string next = Utf8::Encode(cps);
  caret_ = std::clamp(caret_, 0, static_cast<int>(cps.size()));
  if (next == text_) {
    Refresh();
    return;
  }
  text_ = std::move(next);
  Refresh();
  if (notify) onValueChanged.Invoke(text_);
}

// Tests each character as if typed at the end of what has been accepted so far: "1-2" in an
// integer field becomes "12", since the minus is no longer first.
static std::u32string Filtered(const InputField& f, const std::string& text) {
  std::u32string out;
  for (char32_t c : Utf8::Decode(text)) {
    if (f.characterLimit > 0 && static_cast<int>(out.size()) >= f.characterLimit) break;
    if (f.IsValidChar(out, static_cast<int>(out.size()), c)) out.push_back(c);
  }
  return out;
}

void InputField::SetText(const std::string& text) {
  std::u32string cps = Filtered(*this, text);
  // Taken before cps is moved away, and set before Apply so that listeners already see the caret
  // at the end.
  caret_ = static_cast<int>(cps.size());
  Apply(std::move(cps), true);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
  std::u32string cps = Filtered(*this, text);
  caret_ = static_cast<int>(cps.size());
  Apply(std::move(cps), false);
}

void InputField::SetCaretPosition(int position) {
  caret_ = std::clamp(position, 0, static_cast<int>(Utf8::Length(text_)));
  blinkStart_ = Time::unscaledTime();
}

void InputField::Refresh() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::Awake() {
  Selectable::Awake();
  // The caret calculations measure the text as a single line, so the label must not wrap.
  if (Text* t = textComponent.get()) t->wrap = false;
  // Being a child of the field is what lets InputCaret::Draw find it through its parents.
  RectTransform* caret = CreateUIElement("Caret", &transform(), false);
  caret->Stretch();
  caret->gameObject().AddComponent<InputCaret>();
  caret->gameObject().SetActive(true);
  Refresh();
}

// Puts the field's text back if the label was changed from elsewhere or assigned after Awake.
void InputField::Update() {
  if (Text* t = textComponent.get(); t && t->text != text_) Refresh();
}

bool InputField::CaretVisible() const {
  if (!focused_) return false;
  if (caretBlinkRate <= 0) return true;
  float period = 1.0f / caretBlinkRate;
  // Visible for the first half of each period: a rate of 0.85 gives about 1.18 seconds, 0.59 of
  // them shown. Resetting blinkStart_ therefore shows the caret at once.
  return std::fmod(Time::unscaledTime() - blinkStart_, period) < period * 0.5f;
}

bool InputField::CaretScreenLine(Vector2& top, Vector2& bottom) const {
  const Text* t = textComponent.get();
  if (!focused_ || !t) return false;
  const RectTransform* rt = t->GetComponent<RectTransform>();
  if (!rt) return false;
  const Rect& r = rt->rect();
  const float size = t->ResolvedFontSize();
  std::u32string cps = Utf8::Decode(text_);
  std::string prefix = Utf8::Encode(std::u32string_view(cps).substr(0, caret_));
  float lineW = Text::MeasureWidth(text_, size, t->bold);
  float x = r.x + (r.width - lineW) * AnchorX(t->alignment) + Text::MeasureWidth(prefix, size, t->bold);
  // Local y grows upwards, so the distance from the top is subtracted from yMax.
  float yTop = r.yMax() - (r.height - size) * AnchorYDown(t->alignment);
  top = rt->LocalToScreen({x, yTop});
  bottom = rt->LocalToScreen({x, yTop - size});
  return true;
}

int InputField::CaretFromScreen(Vector2 screen) const {
  const Text* t = textComponent.get();
  std::u32string cps = Utf8::Decode(text_);
  if (!t) return static_cast<int>(cps.size());
  const RectTransform* rt = t->GetComponent<RectTransform>();
  Vector2 local;
  if (!rt || !rt->ScreenToLocal(screen, local)) return static_cast<int>(cps.size());
  const Rect& r = rt->rect();
  const float size = t->ResolvedFontSize();
  float lineW = Text::MeasureWidth(text_, size, t->bold);
  // Undoes the alignment offset used in CaretScreenLine, so x counts from the start of the text;
  // the two must stay in step.
  float x = local.x - (r.x + (r.width - lineW) * AnchorX(t->alignment));
  // The boundary nearest to the tap.
  int best = 0;
  // Starts from the boundary before the first character. With boundaries at 0, 10 and 20, a tap at
  // 14 picks 10, caret 1; a tie keeps the earlier one.
  float bestDist = std::abs(x);
  for (size_t i = 1; i <= cps.size(); ++i) {
    float w = Text::MeasureWidth(Utf8::Encode(std::u32string_view(cps).substr(0, i)), size, t->bold);
    if (std::abs(x - w) < bestDist) bestDist = std::abs(x - w), best = static_cast<int>(i);
  }
  return best;
}

void InputField::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  if (EventSystem* es = EventSystem::current())
    es->SetSelectedGameObject(&gameObject());
  else
    OnSelect();
  // Must come after selecting, because OnSelect moves the caret to the end of the text.
  SetCaretPosition(CaretFromScreen(e.position));
}

void InputField::OnSelect() {
  // A second select during an edit is ignored; otherwise original_ would be overwritten and Escape
  // would restore half-edited text.
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  original_ = text_;
  caret_ = static_cast<int>(Utf8::Length(text_));
  blinkStart_ = Time::unscaledTime();
  if (auto& wanted = UI::TextInputWanted()) wanted(true);
}

void InputField::OnDeselect() {
  if (!focused_) return;
  // Cleared before the callbacks, so a listener that deselects the field again does not end the
  // edit twice.
  focused_ = false;
  if (auto& wanted = UI::TextInputWanted()) wanted(false);
  onEndEdit.Invoke(text_);
}

void InputField::OnTextInput(const std::string& utf8) {
  if (!focused_) return;
  std::u32string cps = Utf8::Decode(text_);
  for (char32_t c : Utf8::Decode(utf8)) {
    // Reaching the limit ends the input, while an unsuitable character is just skipped: "a1b2"
    // typed into an empty integer field leaves "12".
    if (characterLimit > 0 && static_cast<int>(cps.size()) >= characterLimit) break;
    if (!IsValidChar(cps, caret_, c)) continue;
    cps.insert(cps.begin() + caret_, c);
    ++caret_;
  }
  blinkStart_ = Time::unscaledTime();
  Apply(std::move(cps), true);
}

void InputField::OnKey(UIKey key) {
  if (!focused_) return;
  std::u32string cps = Utf8::Decode(text_);
  const int n = static_cast<int>(cps.size());
  blinkStart_ = Time::unscaledTime();
  switch (key) {
    case UIKey::Backspace:
      if (caret_ > 0) {
        cps.erase(cps.begin() + caret_ - 1);
        // Has to precede Apply, which clamps the caret: deleting from the end of "abc" would clamp
        // 3 to 2, and a later decrement would leave 1.
        --caret_;
        Apply(std::move(cps), true);
      }
      break;
    case UIKey::Delete:
      if (caret_ < n) {
        cps.erase(cps.begin() + caret_);
        Apply(std::move(cps), true);
      }
      break;
    case UIKey::Left: caret_ = std::max(0, caret_ - 1); break;
    case UIKey::Right: caret_ = std::min(n, caret_ + 1); break;
    case UIKey::Home: caret_ = 0; break;
    case UIKey::End: caret_ = n; break;
    case UIKey::Escape:
      // Restores the text first and then falls into the Enter case, so onEndEdit receives the
      // restored text.
      caret_ = static_cast<int>(Utf8::Length(original_));
      Apply(Utf8::Decode(original_), true);
      [[fallthrough]];
    case UIKey::Enter:
      // Going through the event system also clears its selection; if the field is not the selected
      // object, the edit is ended directly.
      if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
        es->SetSelectedGameObject(nullptr);
      else
        OnDeselect();
      break;
  }
}

void InputCaret::Draw(UIDrawContext& ctx) {
  auto* field = GetComponentInParent<InputField>();
  Vector2 top, bottom;
  if (!field || !field->CaretVisible() || !field->CaretScreenLine(top, bottom)) return;
  // Two units wide after scaling but at least one pixel, so the caret survives small scales: 1.5
  // gives 3 pixels, 0.3 gives 1.
  float w = std::max(1.0f, ctx.scaleFactor * 2.0f);
  top = UI::ScreenToDraw(top);
  bottom = UI::ScreenToDraw(bottom);
  ctx.list->AddRectFilled({top.x - w * 0.5f, top.y}, {top.x + w * 0.5f, bottom.y},
                          PackColor(field->caretColor, ctx.alpha));
}

}  // namespace sv
