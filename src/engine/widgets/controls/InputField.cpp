/*
 * Keeps three forms of a field's text in step: _text in UTF-8, the editor's UTF-32 characters, and
 * what the label shows, which is bullets when masked. SetTextWithoutNotify refreshes all of them.
 * An edit runs from BeginEditing, reached by selection or a press, to EndEditing, and in between
 * LateUpdate redraws the caret and selection. The editor counts positions in characters and the
 * label in bytes, so ShownByteOf and PositionAtLabelPoint convert between them.
 */
#include "engine/widgets/controls/InputField.h"

#include "engine/base/Text.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/widgets/controls/TextCursor.h"

namespace Orvane::Engine {
namespace {

bool AllowsSeveralLines(ContentType type) {
    return type == ContentType::Standard || type == ContentType::Autocorrected || type == ContentType::Custom;
}

InputField::InputType InputTypeFor(ContentType type) {
    if (type == ContentType::Password || type == ContentType::Pin)
        return InputField::InputType::Password;
    return type == ContentType::Autocorrected ? InputField::InputType::AutoCorrect : InputField::InputType::Standard;
}

} // namespace

void InputField::Describe(TypeBuilder<InputField>& type) {
    type.Base<Selectable>();
    type.Field("text", &InputField::_text);
    type.Field("characterLimit", &InputField::_characterLimit);
    type.Field("contentType", &InputField::_contentType);
    type.Field("inputType", &InputField::_inputType);
    type.Field("lineType", &InputField::_lineType);
    type.Field("label", &InputField::label);
    type.Field("placeholder", &InputField::placeholder);
    type.Field("selectionColor", &InputField::selectionColor);
    type.Field("onValueChanged", &InputField::onValueChanged);
    type.Field("onSubmit", &InputField::onSubmit);
    type.Field("onEndEdit", &InputField::onEndEdit);
    type.Operation("SetText", &InputField::SetText);
    type.Operation("BeginEditing", &InputField::BeginEditing);
    type.Operation("EndEditing", &InputField::EndEditing);
}

void InputField::OnCreate() {
    _editor.SetCharacters(Text::ToUtf32(_text));
    if (label) {
        // The label must show the characters literally, or its byte offsets would not match those
        // from ShownByteOf.
        label->SetMarkup(false);
        label->MarkEdited();
        _cursor = label->GetOrAddComponent<TextCursor>();
    }
    // Loading fills the fields directly, so the rules that tie content, input and line type
    // together are applied here.
    SetContentType(_contentType);
}

void InputField::OnDisable() {
    EndEditing();
    Selectable::OnDisable();
}

void InputField::SetText(std::string_view text) {
    if (_text == text)
        return;
    SetTextWithoutNotify(text);
    // A copy, since a listener may set the text again.
    onValueChanged.Raise(std::string(_text));
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    _text = text;
    _editor.SetCharacters(Text::ToUtf32(_text));
    ShowText();
}

void InputField::SetContentType(ContentType contentType) {
    _contentType = contentType;
    if (contentType != ContentType::Custom)
        _inputType = InputTypeFor(contentType);
    if (!AllowsSeveralLines(contentType))
        _lineType = LineType::SingleLine;
    ShowText();
}

void InputField::SetInputType(InputType inputType) {
    _inputType = inputType;
    // An input type that does not fit turns the content type to Custom, which leaves _inputType
    // alone. Password on a Standard field gives Custom with Password.
    SetContentType(inputType == InputTypeFor(_contentType) ? _contentType : ContentType::Custom);
}

void InputField::SetLineType(LineType lineType) {
    _lineType = lineType;
    // Several lines on a Pin field make it Custom; otherwise SetContentType would put the line
    // type back to SingleLine.
    SetContentType(!IsMultiLine() || AllowsSeveralLines(_contentType) ? _contentType : ContentType::Custom);
}

void InputField::BeginEditing() {
    if (_isEditing || !IsActiveAndEnabled() || !IsInteractable())
        return;
    // Set before Select, whose OnSelect calls this method again and must find the edit begun.
    _isEditing = true;
    if (!IsSelected())
        Select();
    _firstEditingFrame = Time::FrameCount();
    _blinkStart = Time::UnscaledNow();
    _editor.SelectAll();
    // After Select, since another field that loses the selection turns text entry off in its own
    // EndEditing.
    Input::SetTextEntry(true);
    RefreshState();
}

// The flag lets onEndEdit be raised once per edit, even if leaving the field also deselects or
// disables it. The text is kept on Escape too, as each change was already committed.
void InputField::EndEditing() {
    if (!std::exchange(_isEditing, false))
        return;
    Input::SetTextEntry(false);
    ShowCursor();
    RefreshState();
    onEndEdit.Raise(std::string(_text));
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    BeginEditing();
}

void InputField::OnDeselect() {
    EndEditing();
    Selectable::OnDeselect();
}

void InputField::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (!Accepts(event))
        return;
    // Beginning an edit selects everything, so a single click has to place the caret afterwards.
    BeginEditing();
    if (event.clickCount > 1)
        _editor.SelectAll();
    else
        MoveCaret(PositionAtScreenPoint(event.position), Input::IsShiftHeld());
}

void InputField::OnDrag(const PointerEvent& event) {
    // A drag after a double click is ignored, so it does not shrink the full selection.
    if (Accepts(event) && _isEditing && event.clickCount == 1)
        MoveCaret(PositionAtScreenPoint(event.position), true);
}

void InputField::MoveCaret(int position, bool select) {
    _editor.MoveCaret(position, select);
    _blinkStart = Time::UnscaledNow();
}

std::u32string InputField::ShownCharacters() const {
    // One bullet per character keeps the positions equal to the editor's.
    return IsMasked() ? std::u32string(_editor.Characters().size(), U'•') : _editor.Characters();
}

// A bullet takes three bytes in UTF-8, so position 2 in a masked field is byte 6.
size_t InputField::ShownByteOf(int position) const {
    return Text::FromUtf32(ShownCharacters().substr(0, position)).size();
}

// The reverse of ShownByteOf: byte 6 of a row of bullets is position 2. Callers check first that
// there is a label.
int InputField::PositionAtLabelPoint(Vector2 point) const {
    return Count(Text::ToUtf32(std::string_view(label->GetText()).substr(0, label->PositionAt(point))));
}

int InputField::PositionAtScreenPoint(Vector2 point) const {
    if (!label)
        return _editor.Length();
    return PositionAtLabelPoint(label->Area().ScreenToLocal(point) - label->Area().LocalRect().Min());
}

void InputField::ShowText() {
    if (!IsCreated())
        return;
    if (label) {
        label->SetText(Text::FromUtf32(ShownCharacters()));
        label->SetOverflow(IsMultiLine() ? Label::Overflow::Wrap : Label::Overflow::Spill);
    }
    if (placeholder)
        placeholder->SetEnabled(_text.empty());
}

void InputField::LateUpdate() {
    if (_isEditing)
        ShowCursor();
}

void InputField::ShowCursor() {
    if (!label || !_cursor)
        return;
    if (!_isEditing) {
        // Undoes the scrolling, so a field that is not being edited shows the start of its text.
        label->Area().SetAnchoredPosition({});
        return _cursor->Show(std::nullopt, {}, selectionColor);
    }
    const Rect caret = label->CaretAt(ShownByteOf(_editor.Caret()));
    // Lit for the first 0.6 of each period of 1.0: 2.3 after the blink start it shows, 2.7 after
    // it does not. Edits and caret moves restart the period.
    const bool isLit = std::fmod(Time::UnscaledNow() - _blinkStart, 1.0) < 0.6;
    _cursor->Show(isLit ? std::optional(caret) : std::nullopt,
                  label->RangeRects(ShownByteOf(_editor.SelectionBegin()), ShownByteOf(_editor.SelectionEnd())),
                  selectionColor);
    ScrollTo(caret);
}

void InputField::ScrollTo(const Rect& caret) {
    constexpr float CARET_ROOM = 2;
    UiRect& area = label->Area();
    const Vector2 size = area.Size();
    const Rect end = label->CaretAt(label->GetText().size());
    Vector2 offset = area.AnchoredPosition();
    // No further than the end of the text needs, and then far enough for the caret.
    if (IsMultiLine()) {
        offset = {0, std::min(offset.y, std::max(-end.y, 0.0f))};
        // Keeps the caret's line inside the box. In a box 100 high, a caret 20 high at y -40
        // limits the offset to 40 through 120, so text at 0 moves up by 40.
        offset.y = Math::Clamp(offset.y, -caret.y, size.y - caret.Max().y);
    } else {
        // With a box 200 wide and text ending at 260, the offset stays at or above 200 - 2 - 260 =
        // -62. Once the text is shortened to 150 the bound is 0, and the text slides back.
        offset = {std::max(offset.x, std::min(size.x - CARET_ROOM - end.x, 0.0f)), 0};
        offset.x = Math::Clamp(offset.x, -caret.x, size.x - CARET_ROOM - caret.x);
    }
    area.SetAnchoredPosition(offset);
}

} // namespace Orvane::Engine
