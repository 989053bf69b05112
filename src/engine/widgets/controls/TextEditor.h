#pragma once

#include <string>
#include <string_view>

namespace Orvane::Engine {

/// What an input field is for, which decides what may be typed into it and whether it is masked.
enum class ContentType {
    Standard,
    Autocorrected,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Name,
    EmailAddress,
    Password,
    Pin,
    Custom,
};

/// A text being edited, with its caret and selection. Positions count characters.
class TextEditor {
public:
    /// What `Type` lets through.
    struct Rules {
        ContentType contentType = ContentType::Standard;
        /// 0 for no limit.
        int characterLimit = 0;
        bool allowsLineFeeds = false;
    };

    const std::u32string& Characters() const { return _characters; }
    /// Takes the text as it is, whatever the rules.
    void SetCharacters(std::u32string characters);

    int Length() const { return static_cast<int>(_characters.size()); }
    int Caret() const { return _caret; }
    int SelectionBegin() const { return std::min(_caret, _anchor); }
    int SelectionEnd() const { return std::max(_caret, _anchor); }
    bool HasSelection() const { return _caret != _anchor; }
    std::u32string Selection() const;

    /// With `select` the selection stretches to the new position; without, it ends.
    void MoveCaret(int position, bool select);
    void SelectAll();
    /// The position one character or one word before (-1) or after (+1) the caret.
    int Step(int direction, bool byWord) const;

    /// Replaces the selection with as much of the text as the rules allow.
    void Type(std::u32string_view typed, const Rules& rules);
    /// Erases the selection or, without one, a step from the caret.
    void Erase(int direction, bool byWord);
    void EraseSelection();

private:
    /// The character as it may stand at the caret, or 0.
    char32_t Admit(char32_t character, const Rules& rules) const;
    char32_t AdmitToNumber(char32_t character, bool decimal) const;
    char32_t AdmitToName(char32_t character) const;
    char32_t AdmitToEmailAddress(char32_t character) const;
    char32_t At(int position) const;

    std::u32string _characters;
    int _caret = 0;
    int _anchor = 0;
};

} // namespace Orvane::Engine
