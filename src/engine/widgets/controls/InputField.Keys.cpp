/*
 * Feeds a frame's input events to the text editor while the field is being edited. TakeKeys sends
 * typed characters to Type and pressed keys to HandleKey, which moves the caret, erases, submits
 * or leaves the field. Changes to the characters are made in _editor first and then published by
 * CommitEdit through SetText.
 */
#include "engine/widgets/controls/InputField.h"

#include "engine/base/Text.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/input/SystemServices.h"
#include "engine/widgets/controls/FocusScope.h"

namespace Orvane::Engine {

bool InputField::TakeKeys() {
    if (!_isEditing)
        return false;
    // The key that began the edit may be among this frame's events, so they are claimed but not
    // handled.
    if (Time::FrameCount() == _firstEditingFrame)
        return true;
    // A gamepad cannot edit, so its directions go on navigating.
    bool isGamepadLeaving = false;
    for (const InputEvent& event : Input::Events()) {
        // Enter, Escape or Tab can end the edit halfway through the events; the rest must not be
        // typed into a field that was left.
        if (!_isEditing)
            break;
        if (const auto* text = std::get_if<TextEvent>(&event)) {
            Type(text->text);
        } else if (const auto* key = std::get_if<KeyEvent>(&event); key && key->down) {
            // The range test needs the gamepad's four directions to be consecutive in KeyCode.
            isGamepadLeaving |= key->key >= KeyCode::GamepadUp && key->key <= KeyCode::GamepadRight;
            HandleKey(*key);
        }
    }
    return !isGamepadLeaving;
}

void InputField::Type(std::string_view text) {
    _editor.Type(Text::ToUtf32(text), {_contentType, _characterLimit, _lineType == LineType::MultiLineNewline});
    CommitEdit();
}

void InputField::CommitEdit() {
    _blinkStart = Time::UnscaledNow();
    // SetText returns early when nothing changed, so a Backspace at the start of the text raises
    // no event.
    SetText(Text::FromUtf32(_editor.Characters()));
}

void InputField::HandleKey(const KeyEvent& event) {
    switch (event.key) {
    case KeyCode::Left:
    case KeyCode::Right:
        return MoveSideways(event.key == KeyCode::Left ? -1 : 1);
    case KeyCode::Up:
    case KeyCode::Down:
        return MoveByLine(event.key == KeyCode::Up ? -1 : 1);
    case KeyCode::Home:
        return MoveTextStart(Input::IsShiftHeld());
    case KeyCode::End:
        return MoveTextEnd(Input::IsShiftHeld());
    case KeyCode::Backspace:
    case KeyCode::Delete:
        _editor.Erase(event.key == KeyCode::Backspace ? -1 : 1, Input::IsControlHeld());
        return CommitEdit();
    case KeyCode::Enter:
    case KeyCode::KeypadEnter:
    case KeyCode::GamepadSouth:
        // The Enter that opened the field may still be held.
        if (!event.repeat || _lineType == LineType::MultiLineNewline)
            HandleEnter();
        return;
    case KeyCode::Escape:
    case KeyCode::GamepadEast:
        return EndEditing();
    case KeyCode::Tab:
        return SelectNextControl(Input::IsShiftHeld());
    default:
        if (Input::IsControlHeld())
            HandleShortcut(event);
    }
}

void InputField::HandleShortcut(const KeyEvent& event) {
    if (event.key == KeyCode::A)
        _editor.SelectAll();
    if (event.key == KeyCode::V)
        Type(SystemServices::Current().Clipboard());
    // Copied before X erases the selection below. A masked field leaves the clipboard alone.
    if ((event.key == KeyCode::C || event.key == KeyCode::X) && _editor.HasSelection() && !IsMasked())
        SystemServices::Current().SetClipboard(Text::FromUtf32(_editor.Selection()));
    if (event.key == KeyCode::X) {
        _editor.EraseSelection();
        CommitEdit();
    }
}

void InputField::MoveSideways(int direction) {
    // Without Shift a selection collapses to its edge instead of moving a step: with 2 to 5
    // selected, Left goes to 2 and Right to 5.
    if (_editor.HasSelection() && !Input::IsShiftHeld())
        MoveCaret(direction < 0 ? _editor.SelectionBegin() : _editor.SelectionEnd(), false);
    else
        MoveCaret(_editor.Step(direction, Input::IsControlHeld()), Input::IsShiftHeld());
}

void InputField::MoveByLine(int direction) {
    if (!IsMultiLine() || !label)
        return MoveCaret(direction < 0 ? 0 : _editor.Length(), Input::IsShiftHeld());
    const Rect caret = label->CaretAt(ShownByteOf(_editor.Caret()));
    // The label's y axis points up. From a caret centred at y -10 and 20 high, Down looks for a
    // position at -30 and Up at 10.
    const Vector2 point = caret.Center() - Vector2(0, caret.height * static_cast<float>(direction));
    MoveCaret(PositionAtLabelPoint(point), Input::IsShiftHeld());
}

void InputField::HandleEnter() {
    if (_lineType == LineType::MultiLineNewline)
        return Type("\n");
    // Ends the edit first, so onEndEdit comes before onSubmit and a submit listener can begin a
    // new edit that lasts.
    EndEditing();
    onSubmit.Raise(std::string(_text));
}

void InputField::SelectNextControl(bool backward) {
    std::vector<Selectable*> controls = FocusScope::PeersOf(*this);
    std::erase_if(controls, [&](const Selectable* control) {
        // This field stays in the list whatever its own settings, so its index exists and the
        // count is not zero.
        return control != this &&
               (!control->IsInteractable() || control->navigation.mode == NavigationSetting::Mode::None);
    });
    const int count = Count(controls);
    // Wraps at both ends: of four controls, backward from 0 gives (0 + 3) % 4 = 3, and forward
    // from 3 gives 0.
    controls[(IndexOf(controls, this) + (backward ? count - 1 : 1)) % count]->Select();
}

} // namespace Orvane::Engine
