/*
 * Edits a text through a caret and an anchor, the selection being whatever lies between the two.
 * Typing works on a copy: each character passes through Admit, which picks the check for the
 * content type and may look at what stands beside the caret, and the copy replaces the editor if
 * the text grew. Erasing without a selection first stretches one with Step, then removes it like
 * any other.
 */
#include "engine/widgets/controls/TextEditor.h"

namespace Orvane::Engine {
namespace {

bool IsAsciiDigit(char32_t character) {
    return character >= '0' && character <= '9';
}

bool IsAsciiLetter(char32_t character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

} // namespace

void TextEditor::SetCharacters(std::u32string characters) {
    _characters = std::move(characters);
    // A shorter text could leave both ends beyond it, and Selection and EraseSelection index the
    // text with them unchecked.
    _caret = std::min(_caret, Length());
    _anchor = std::min(_anchor, Length());
}

std::u32string TextEditor::Selection() const {
    return _characters.substr(SelectionBegin(), SelectionEnd() - SelectionBegin());
}

void TextEditor::MoveCaret(int position, bool select) {
    _caret = std::clamp(position, 0, Length());
    if (!select)
        _anchor = _caret;
}

void TextEditor::SelectAll() {
    _anchor = 0;
    _caret = Length();
}

int TextEditor::Step(int direction, bool byWord) const {
    // A word begins where a visible character follows a blank. From the end of "ab cd", a step
    // back by word passes 4 and stops at 3, before the c.
    const auto beginsWord = [&](int position) { return At(position - 1) <= ' ' && At(position) > ' '; };
    int position = _caret + direction;
    while (byWord && position > 0 && position < Length() && !beginsWord(position))
        position += direction;
    return std::clamp(position, 0, Length());
}

void TextEditor::Type(std::u32string_view typed, const Rules& rules) {
    TextEditor edited = *this;
    // Erased before the limit is checked, so a full field of 5 with 2 characters selected has room
    // for 2 new ones.
    edited.EraseSelection();
    const int kept = edited.Length();
    for (const char32_t character : typed) {
        if (rules.characterLimit > 0 && edited.Length() >= rules.characterLimit)
            break;
        // Each character is judged against the text with the earlier ones already in it, and may
        // come back changed: typed into an empty name, "ann lee" becomes "Ann Lee".
        if (const char32_t admitted = edited.Admit(character, rules)) {
            edited._characters.insert(edited._caret, 1, admitted);
            edited._anchor = ++edited._caret;
        }
    }
    // A refused character must not cost the player the selected text.
    if (edited.Length() > kept)
        *this = std::move(edited);
}

void TextEditor::Erase(int direction, bool byWord) {
    // The anchor stays behind, so the step becomes the selection. At the edge of the text the step
    // has no length and nothing is erased.
    if (!HasSelection())
        MoveCaret(Step(direction, byWord), true);
    EraseSelection();
}

void TextEditor::EraseSelection() {
    _characters.erase(SelectionBegin(), SelectionEnd() - SelectionBegin());
    _caret = _anchor = SelectionBegin();
}

char32_t TextEditor::Admit(char32_t character, const Rules& rules) const {
    // Comes before the content type, so an allowed line feed passes whatever the type.
    if (character < ' ' || character == 0x7f)
        return character == '\n' && rules.allowsLineFeeds ? character : 0;
    switch (rules.contentType) {
    case ContentType::IntegerNumber:
    case ContentType::DecimalNumber:
        return AdmitToNumber(character, rules.contentType == ContentType::DecimalNumber);
    case ContentType::Pin:
        return IsAsciiDigit(character) ? character : 0;
    case ContentType::Alphanumeric:
        return IsAsciiDigit(character) || IsAsciiLetter(character) ? character : 0;
    case ContentType::Name:
        return AdmitToName(character);
    case ContentType::EmailAddress:
        return AdmitToEmailAddress(character);
    default:
        return character;
    }
}

char32_t TextEditor::AdmitToNumber(char32_t character, bool decimal) const {
    // Nothing may go in front of a minus sign, neither a digit nor a second minus.
    if (At(_caret) == '-')
        return 0;
    // A comma is stored as a point, so looking for a point finds either.
    if (character == '.' || character == ',')
        return decimal && _characters.find('.') == _characters.npos ? '.' : 0;
    return IsAsciiDigit(character) || (character == '-' && _caret == 0) ? character : 0;
}

char32_t TextEditor::AdmitToName(char32_t character) const {
    const auto separates = [](char32_t other) { return other == ' ' || other == '\'' || other == '-'; };
    // At the start of the text this is 0, which refuses a separator there and counts as a blank
    // for the capital below.
    const char32_t before = At(_caret - 1);
    if (separates(character))
        return before != 0 && !separates(before) && !separates(At(_caret)) ? character : 0;
    if (character >= 'a' && character <= 'z' && before <= ' ')
        return character - 'a' + 'A';
    return IsAsciiLetter(character) || character >= 0xc0 ? character : 0;
}

char32_t TextEditor::AdmitToEmailAddress(char32_t character) const {
    if (character == '@')
        return _characters.find('@') == _characters.npos ? character : 0;
    if (character == '.')
        return At(_caret - 1) != '.' && At(_caret) != '.' ? character : 0;
    const bool isSymbol = std::u32string_view(U"!#$%&'*+-/=?^_`{|}~").find(character) != std::u32string_view::npos;
    return IsAsciiDigit(character) || IsAsciiLetter(character) || isSymbol ? character : 0;
}

char32_t TextEditor::At(int position) const {
    return position >= 0 && position < Length() ? _characters[position] : 0;
}

} // namespace Orvane::Engine
