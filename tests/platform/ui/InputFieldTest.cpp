/*
 * Types into an InputField through UI::SubmitText and UI::SubmitKey and checks its text, caret and
 * events. The fixture wires the field to a child Text and collects both events in vectors, so
 * tests can compare what was reported with what the field holds. Input goes to the focused field,
 * so the tests that type call Focus first, which taps the field's centre.
 */
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "UITestSupport.h"

namespace sv {
namespace {

class InputFieldTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    RectTransform* rt = Box("field", {400, 300}, {300, 40});
    // Inactive while it is put together, so the text component and listeners are in place before
    // the field is first activated.
    rt->gameObject().SetActive(false);
    field = rt->gameObject().AddComponent<InputField>();
    RectTransform* textRt = CreateUIElement("text", rt);
    textRt->Stretch();
    text = textRt->gameObject().AddComponent<Text>();
    text->fontSize = 20;
    field->textComponent.Reset(text);
    field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
    rt->gameObject().SetActive(true);
  }
  void Focus() { Tap(Screen({400, 300})); }
  InputField* field = nullptr;
  Text* text = nullptr;
  std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndEditsAtTheCaret) {
  UI::SubmitText("ignored");
  EXPECT_EQ(field->text(), "");
  bool wanted = false;
  // This hook is told true when an edit begins and false when it ends.
  UI::TextInputWanted() = [&](bool on) { wanted = on; };
  Focus();
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(wanted);
  UI::SubmitText("Hllo");
  UI::SubmitKey(UIKey::Home);
  UI::SubmitKey(UIKey::Right);
  UI::SubmitText("e");
  EXPECT_EQ(field->text(), "Hello");
  // Home and Right put the caret after the H, at 1; the inserted letter moves it to 2.
  EXPECT_EQ(field->caretPosition(), 2);
  UI::SubmitKey(UIKey::End);
  UI::SubmitKey(UIKey::Backspace);
  UI::SubmitKey(UIKey::Home);
  UI::SubmitKey(UIKey::Backspace);  // nothing before the caret
  // From "Hell", Delete removes the character after the caret and leaves "ell".
  UI::SubmitKey(UIKey::Delete);
  EXPECT_EQ(field->text(), "ell");
  EXPECT_EQ(text->text, "ell");
  // Cyrillic is edited by character, not by byte.
  UI::SubmitKey(UIKey::End);
  UI::SubmitText("мир");
  // These letters take two bytes each in UTF-8, so removing a single byte would leave a broken
  // string.
  UI::SubmitKey(UIKey::Backspace);
  EXPECT_EQ(field->text(), "ellми");
  EXPECT_EQ(changes.back(), "ellми");
  EXPECT_TRUE(ends.empty());

  UI::SubmitKey(UIKey::Enter);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(wanted);
  EXPECT_EQ(ends, (std::vector<std::string>{"ellми"}));
}

TEST_F(InputFieldTest, IntegerContentTypeAndCharacterLimitFilterInput) {
  field->contentType = InputField::ContentType::IntegerNumber;
  field->characterLimit = 4;
  Focus();
  // Letters are dropped, and so is a minus that is not at the front, leaving 123.
  UI::SubmitText("1a2-b3");
  EXPECT_EQ(field->text(), "123");
  UI::SubmitKey(UIKey::Home);
  UI::SubmitText("-");
  // The minus is accepted at position 0 and counts towards the limit, so the field is now full at
  // four characters.
  EXPECT_EQ(field->text(), "-123");
  UI::SubmitKey(UIKey::End);
  UI::SubmitText("45");  // over the limit
  EXPECT_EQ(field->text(), "-123");
  UI::SubmitKey(UIKey::Home);
  UI::SubmitText("9");  // nothing in front of the minus sign
  EXPECT_EQ(field->text(), "-123");

  // Text set from code passes through the same filter as typed text.
  field->SetText("x77-7");
  EXPECT_EQ(field->text(), "777");
}

TEST_F(InputFieldTest, TapElsewhereEndsTheEditAndEscapeRestores) {
  Focus();
  UI::SubmitText("abc");
  Tap(Screen({10, 10}));
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"abc"}));

  Focus();
  UI::SubmitText("def");
  // Escape goes back to the text held when this edit began, "abc", and still reports the end of
  // the edit with that text.
  UI::SubmitKey(UIKey::Escape);
  EXPECT_EQ(field->text(), "abc");
  EXPECT_EQ(ends.back(), "abc");
}

TEST_F(InputFieldTest, TappingPlacesTheCaretNearestTheTap) {
  field->SetText("abcdef");
  Focus();  // the middle of a left-aligned field is past the text's end
  EXPECT_EQ(field->caretPosition(), 6);
  Canvas::ForceUpdateCanvases();
  float left = text->GetComponent<RectTransform>()->canvasRect().x;
  // Measured with the field's own size and weight, or the computed tap position would miss the
  // gap.
  float w3 = Text::MeasureWidth("abc", 20, false);
  // Half a pixel past the gap between c and d, which makes index 3 the nearest caret position.
  Tap(Screen({left + w3 + 0.5f, 300}));
  EXPECT_EQ(field->caretPosition(), 3);
  Vector2 top, bottom;
  ASSERT_TRUE(field->CaretScreenLine(top, bottom));
  EXPECT_NEAR(top.x, left + w3, 0.01);
  // Screen y grows upwards, so the top of the caret has the larger value.
  EXPECT_GT(top.y, bottom.y);
}

}  // namespace
}  // namespace sv
