/*
 * Tests the dialogs that the global host shows for messages, amounts, texts and passwords, and the
 * wrappers around text, input, dropdown and toggle widgets. The dialog tests hand in callbacks
 * that add to `answers`, act by mouse, keyboard or gamepad, and compare that list at the end, so
 * an answer that is missing, doubled or out of order is noticed. The wrapper tests build small
 * scenes of their own and need no host.
 */
#include "engine/widgets/events/EventSystem.h"
#include "support/UiTest.h"
#include "ui/shell/dialogs/UISceneGlobal.h"
#include "ui/shell/wrappers/DropdownWrapper.h"

namespace Orvane::Testing {
namespace {

using Engine::KeyCode;
using ::testing::ElementsAre;

class Dialogs : public UiTest {
protected:
    Dialogs() {
        Spawn(R"({"template": "ui/shell/dialog-host"})");
        host = UISceneGlobal::Singleton();
    }

    void AskAmount(std::optional<int> min, std::optional<int> max, int initial = 1) {
        host->ShowInputDialog(
            "Drop", "How many?",
            IntegerPrompt{[this](int amount) { answers.push_back(std::to_string(amount)); }, min, max, initial});
        // The steps let the dialog open before a test begins to type.
        Step(2);
    }

    // Replaces the whole content of the field and returns what is left after the dialog has
    // corrected it, which may differ from what was typed.
    std::string AfterTyping(std::string text) {
        Press(KeyCode::LeftControl, KeyCode::A);
        Press(KeyCode::Backspace);
        Type(std::move(text));
        return host->uiInputDialog->InputFieldText();
    }

    // The answer is copied into the callback, which can therefore run long after this call, as
    // long as the fixture exists.
    auto Noting(std::string answer) {
        return [this, answer] { answers.push_back(answer); };
    }

    UISceneGlobal* host = nullptr;
    std::vector<std::string> answers;
};

TEST_F(Dialogs, AMessageShowsItsButtonsAndTheLatestOneWins) {
    host->ShowMessageDialog("First", "", {.onClickOkay = Noting("dropped")});
    // The second dialog takes the place of the first, whose callback must not run: "dropped" is
    // missing from the answers, and its Okay button is gone too.
    host->ShowMessageDialog("Leave", "Sure?", MessageDialogOptions::YesOrNo(Noting("yes"), Noting("no")));
    EXPECT_EQ(TextOf("MessageDialog/WindowTitle"), "Leave");
    EXPECT_FALSE(IsShown("MessageDialog/Okay"));
    Click("MessageDialog/Yes");
    EXPECT_FALSE(host->IsAnyDialogVisible());
    EXPECT_THAT(answers, ElementsAre("yes"));
}

TEST_F(Dialogs, KeysAndAGamepadAnswerAndClosingMeansNo) {
    // Enter presses the button selected at first, Yes; moving right on the gamepad reaches No;
    // Escape closes the dialog, which counts as No.
    const std::vector<KeyCode> ways[] = {
        {KeyCode::Enter}, {KeyCode::GamepadRight, KeyCode::GamepadSouth}, {KeyCode::Escape}};
    for (const auto& keys : ways) {
        host->ShowMessageDialog("", "", MessageDialogOptions::YesOrNo(Noting("yes"), Noting("no")));
        Step();
        for (const KeyCode key : keys)
            Press(key);
        EXPECT_FALSE(host->IsAnyDialogVisible());
    }
    EXPECT_THAT(answers, ElementsAre("yes", "no", "no"));
}

TEST_F(Dialogs, AnActionMayAskSomethingElse) {
    // The callback opens a dialog on the same host while it is itself running, and reads its
    // captured text afterwards. That works only if the callback outlives being replaced; 100
    // characters are too many for a string's inline storage in the common libraries, so the text
    // lies on the heap.
    host->ShowMessageDialog("One", "", {.onClickOkay = [this, kept = std::string(100, 'x')] {
                                host->ShowMessageDialog("Two", "", {.onClickOkay = Noting("two")});
                                answers.push_back(kept.substr(99));
                            }});
    Click("Okay");
    Click("Okay");
    EXPECT_THAT(answers, ElementsAre("x", "two"));
}

TEST_F(Dialogs, TheVeilKeepsThePointerFromWhatIsBehind) {
    Show(R"({"name": "Behind", "template": "ui/button", "components": {"UiRect": "TopLeft"}})");
    host->ShowMessageDialog("", "");
    // Click() throws because the pointer meets the veil before it reaches the button.
    EXPECT_THROW(Click("Behind"), std::runtime_error);
}

TEST_F(Dialogs, AnAmountIsHeldWithinItsBoundsWhileItIsTyped) {
    AskAmount(1, 10);
    // A 0 is raised to the minimum at once, but an empty field is left empty so that a new number
    // can be typed.
    EXPECT_EQ(AfterTyping("0"), "1");
    EXPECT_EQ(AfterTyping(""), "");
    // An empty amount cannot be confirmed, so the dialog stays open.
    Click("InputDialog/Confirm");
    EXPECT_TRUE(host->IsAnyDialogVisible());
    // The click on Confirm has moved the focus, so the field needs it back before typing.
    Click("InputDialog/Field");
    // The x is rejected, which makes 15, and that is lowered to the maximum of 10.
    EXPECT_EQ(AfterTyping("1x5"), "10");
    Press(KeyCode::Enter);
    EXPECT_FALSE(host->IsAnyDialogVisible());
    EXPECT_THAT(answers, ElementsAre("10"));
}

TEST_F(Dialogs, AMinimumAboveTheMaximumIsDropped) {
    AskAmount(10, 5);
    EXPECT_THAT(TakeWarnings(), ElementsAre("min amount is more than max amount"));
    // With the minimum of 10 dropped, 3 is accepted, while the maximum still turns 7 into 5.
    EXPECT_EQ(AfterTyping("3"), "3");
    EXPECT_EQ(AfterTyping("7"), "5");
}

TEST_F(Dialogs, NoPromptInheritsTheBoundsOrThePlaceholderOfTheOneBefore) {
    UIInputDialog& dialog = *host->uiInputDialog;
    // Begins with an empty placeholder, the state that the last prompt of this test has to find
    // again.
    Part<Label>("InputDialog/Placeholder").SetText("");
    AskAmount(1, 2);
    // This prompt sets no bounds, so 3.5 must survive although the previous one allowed at most 2.
    host->ShowInputDialog("", "", DecimalPrompt{.defaultAmount = 3.5f, .placeHolder = "Weight"});
    EXPECT_EQ(dialog.InputFieldText() + dialog.PlaceHolderText(), "3.5Weight");
    host->ShowInputDialog("", "",
                          TextPrompt{.onConfirm = [this](const std::string& text) { answers.push_back(text); },
                                     .contentType = ContentType::IntegerNumber});
    EXPECT_EQ(dialog.PlaceHolderText(), "");
    // The text prompt accepts digits but hands them on as text: the leading zeros stay, and no
    // earlier bound applies.
    AfterTyping("0099");
    Press(KeyCode::Enter);
    EXPECT_THAT(answers, ElementsAre("0099"));
}

TEST_F(Dialogs, APasswordIsMaskedLimitedAndNotSentOnCancel) {
    host->ShowPasswordDialog("Door", "",
                             {[this](const std::string& text) { answers.push_back(text); }, "", ContentType::Pin, 4});
    Step(2);
    Type("123456");
    // Six digits are typed, the limit lets four in, and each appears as a dot.
    EXPECT_EQ(TextOf("PasswordDialog/Entered"), "••••");
    Click("PasswordDialog/Cancel");
    EXPECT_FALSE(host->IsAnyDialogVisible());
    EXPECT_THAT(answers, ElementsAre());
}

TEST_F(Dialogs, ADisconnectionIsExplainedByTheServersMessageOrElseItsReason) {
    using enum Engine::DisconnectReason;
    const struct {
        Engine::DisconnectReason reason;
        UITextKeys message;
        const char* text;
    } cases[] = {
        {Timeout, UITextKeys::UI_ERROR_KICKED_FROM_SERVER, "You have been kicked from server"},
        {Timeout, UITextKeys::NONE, "Connection timeout"},
        {ConnectionRejected, UITextKeys::NONE, "Connection rejected by server"},
        {NetworkUnreachable, UITextKeys::NONE, "Unknow"},
    };
    for (const auto& [reason, message, text] : cases) {
        IGlobalDialogs::Current->ShowDisconnectDialog(reason, {}, message);
        EXPECT_EQ(host->uiMessageDialog->Title(), "Disconnected");
        EXPECT_EQ(host->uiMessageDialog->Description(), text);
    }
}

TEST_F(Dialogs, ASecondHostGivesWayToTheFirst) {
    // A Ref turns false once its object is destroyed, so it can be checked after the step in which
    // the second host removes itself.
    const Ref<SceneObject> second = Spawn(R"({"template": "ui/shell/dialog-host"})");
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(UISceneGlobal::Singleton(), host);
}

using Wrappers = UiTest;

TEST_F(Wrappers, WorkBeforeTheyAreCreatedAndWithoutAWidget) {
    Show(R"({"name": "Hidden", "active": false, "template": "ui/text"},
            {"name": "Bare", "components": {"TextWrapper": {}, "InputFieldWrapper": {}, "DropdownWrapper": {}}})");
    // The object is inactive from the start, so the text arrives before the wrapper has been
    // created and must show once it is activated.
    Part<TextWrapper>("Hidden").SetText("early");
    Part<TextWrapper>("Hidden").SetGameObjectActive(true);
    EXPECT_TRUE(ShowsText("early"));

    // Without a widget the wrapper keeps the text itself, whereas colour, limit and options answer
    // with empty defaults.
    Part<TextWrapper>("Bare").SetText("kept");
    EXPECT_EQ(Part<TextWrapper>("Bare").GetText(), "kept");
    EXPECT_EQ(Part<TextWrapper>("Bare").GetColor(), Color::CLEAR);
    Part<InputFieldWrapper>("Bare").SetCharacterLimit(5);
    EXPECT_EQ(Part<InputFieldWrapper>("Bare").CharacterLimit(), 0);
    EXPECT_TRUE(Part<DropdownWrapper>("Bare").Options().empty());
}

TEST_F(Wrappers, TheShippedDropdownScrollsALongListToItsChoice) {
    Show(R"({"name": "Choice", "template": "ui/dropdown", "with": {"width": 200}})");
    DropdownWrapper& dropdown = Part<DropdownWrapper>("Choice");
    std::vector<DropdownWrapper::OptionData> options;
    for (int i = 0; i < 30; ++i)
        options.push_back({std::to_string(i)});
    dropdown.SetOptions(options);
    // The options are set first, so that 28 is a valid choice among 0 to 29.
    dropdown.SetValue(28);
    Click("Choice");
    // The popup stops at a height of 250, too little for 30 entries. Down moves from 28 to 29, and
    // the click reaches that entry only if the list has scrolled to it.
    EXPECT_FLOAT_EQ(RectOf("Popup").height, 250);
    Press(KeyCode::Down);
    Click(Engine::EventSystem::Current()->Selected());
    EXPECT_EQ(dropdown.Value(), 29);
}

TEST_F(Wrappers, AToggleActivatorWaitsForTheFirstChange) {
    Show(R"({"name": "On", "active": false}, {"name": "Off", "active": false},
            {"name": "Box", "template": "ui/checkbox", "with": {"isOn": true},
             "components": {"ToggleActivator": {"toggle": "@.", "turnOnObjects": ["@On"], "turnOffObjects": ["@Off"]}}})");
    // The box starts switched on, yet neither object is shown until it changes. The first click
    // turns it off, the second on again.
    EXPECT_FALSE(IsShown("On") || IsShown("Off"));
    Click("Box");
    EXPECT_TRUE(IsShown("Off"));
    Click("Box");
    EXPECT_TRUE(IsShown("On") && !IsShown("Off"));
}

} // namespace

} // namespace Orvane::Testing
