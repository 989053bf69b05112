/*
 * Puts text fields through typing, selection, clipboard use and changes of focus. The fixture
 * stacks two fields and records each change that the first one reports, so the tests can tell
 * player edits, changes by code and silent updates apart. Keys and typed text count only after a
 * click or BeginEditing has started the editing.
 */
#include "engine/widgets/controls/InputField.h"
#include "engine/input/SystemServices.h"
#include "support/WidgetTest.h"

namespace Orvane::Testing {
namespace {

using namespace Engine;
using ::testing::ElementsAre;

class InputFields : public WidgetTest {
protected:
    InputFields() {
        // Two fields of 60 stack to a height of 120 at the bottom left: F1 covers y 60 to 120, F2
        // lies below.
        Show(R"({"components": {"UiRect": {"anchor": "BottomLeft", "width": 200}, "Column": {}}, "children": [
            {"name": "F${number}", "repeat": 2,
             "components": {"UiRect": {"height": 60}, "Picture": {}, "ClipArea": {}, "InputField": {"label": "@./Text", "placeholder": "@./Hint"}},
             "children": [{"name": "Text", "components": {"Label": {"align": "TopLeft"}}}, {"name": "Hint", "components": {"Label": "Say it"}}]}]})");
        // With this hint hidden, a visible "Say it" can only belong to F1.
        Element("F2/Hint")->SetActive(false);
        field = &Part<InputField>("F1");
        field->onValueChanged.Add([this](const std::string& text) { changes.push_back(text); });
    }

    InputField* field = nullptr;
    std::vector<std::string> changes;
};

TEST_F(InputFields, TakeTypingOnlyWhileBeingEdited) {
    std::vector<std::string> submitted;
    field->onSubmit.Add([&](const std::string& text) { submitted.push_back(text); });
    Type("no");
    EXPECT_TRUE(ShowsText("Say it"));
    Click("F1");
    EXPECT_TRUE(Input::IsTextEntryOn());
    Type("héllo");
    Press(KeyCode::Backspace);
    Press(KeyCode::Home);
    // The caret is at the start, so there is nothing to remove and no change is reported. Delete
    // then takes the letter after it.
    Press(KeyCode::Backspace);
    Press(KeyCode::Delete);
    EXPECT_FALSE(ShowsText("Say it"));
    Press(KeyCode::Enter);
    // Enter has submitted the text and ended the editing, so this is ignored.
    Type("no");
    EXPECT_THAT(changes, ElementsAre("héllo", "héll", "éll"));
    EXPECT_THAT(submitted, ElementsAre("éll"));
    EXPECT_FALSE(Input::IsTextEntryOn());
}

TEST_F(InputFields, LimitAndFilterThePlayerButNotCode) {
    field->SetContentType(ContentType::IntegerNumber);
    field->SetCharacterLimit(3);
    field->SetText("<color=red>long");
    // The same text a second time is no change and adds nothing to the list.
    field->SetText("<color=red>long");
    field->BeginEditing();
    // Typing replaces the old text, "x" is filtered out, and the limit of 3 stops after "123".
    Type("1x2345");
    field->SetTextWithoutNotify("quiet");
    EXPECT_THAT(changes, ElementsAre("<color=red>long", "123"));
}

TEST_F(InputFields, SelectWithKeysAndPointerAndUseTheClipboard) {
    field->SetText("one two");
    // A click right of the text puts the caret at its end.
    Click({190, 110});
    Hold(KeyCode::LeftShift);
    // Extends the selection back over one word, "two", which is then cut and leaves "one " with
    // its space.
    Press(KeyCode::LeftControl, KeyCode::Left);
    Release(KeyCode::LeftShift);
    Press(KeyCode::LeftControl, KeyCode::X);
    Press(KeyCode::Home);
    Press(KeyCode::LeftControl, KeyCode::V);
    EXPECT_EQ(field->GetText(), "twoone ");

    // The end point is measured from the label, so the test does not depend on the font's widths.
    Drag({1, 110}, {Part<Label>("F1").CaretAt(3).x, 110});
    EXPECT_EQ(field->Editor().Selection(), U"two");
}

TEST_F(InputFields, APasswordIsMaskedAndCannotBeCopied) {
    SystemServices::Current().SetClipboard("before");
    field->SetContentType(ContentType::Password);
    Click("F1");
    Type("sé");
    Press(KeyCode::LeftControl, KeyCode::A);
    Press(KeyCode::LeftControl, KeyCode::C);
    // One dot stands for each character, not each byte: "sé" takes three bytes in UTF-8.
    EXPECT_EQ(TextOf("F1"), "••");
    EXPECT_EQ(field->GetText(), "sé");
    EXPECT_EQ(SystemServices::Current().Clipboard(), "before");
}

TEST_F(InputFields, ScrollToKeepTheCaretInView) {
    Click("F1");
    Type(std::string(60, 'm'));
    Label& label = Part<Label>("F1");
    // The text is far wider than the field of 200, so it slides left until the caret stands about
    // 2 inside the right edge.
    EXPECT_NEAR(RectOf("F1/Text").x + label.CaretAt(60).x, 198, 1);
    Press(KeyCode::Home);
    EXPECT_NEAR(RectOf("F1/Text").x, 0, 0.01);
}

TEST_F(InputFields, SeveralLinesTakeEnterAndTheVerticalKeys) {
    field->SetLineType(InputField::LineType::MultiLineNewline);
    Click("F1");
    Type("ab");
    Press(KeyCode::Enter);
    Type("ab");
    // Both lines hold the same letters, so moving up from the end of the second lands at the end
    // of the first.
    Press(KeyCode::Up);
    Type("!");
    EXPECT_EQ(field->GetText(), "ab!\nab");
}

TEST_F(InputFields, TabMovesOnAndAClickOutsideEndsEditing) {
    Click("F1");
    Press(KeyCode::Tab);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_TRUE(Part<InputField>("F2").IsFocused());
    // Text entry has to stay on while the focus passes from one field to the next.
    EXPECT_TRUE(Input::IsTextEntryOn());
    Click({900, 500});
    EXPECT_FALSE(Part<InputField>("F2").IsFocused());
}

} // namespace

} // namespace Orvane::Testing
