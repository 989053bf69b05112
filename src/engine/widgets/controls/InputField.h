#pragma once

#include "engine/widgets/controls/Selectable.h"
#include "engine/widgets/controls/TextEditor.h"
#include "engine/widgets/graphics/Label.h"

namespace Orvane::Engine {

class TextCursor;
struct KeyEvent;

/// A text that the player edits. It begins editing when it is selected. Only what the player types is filtered and
/// limited; what code sets is taken as it is.
class InputField : public Selectable, public IDragListener {
public:
    enum class InputType { Standard, AutoCorrect, Password };
    /// With `MultiLineSubmit` the text wraps, but Enter still submits it.
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    /// Shows the text. It should fill a parent with a ClipArea, behind which it is scrolled.
    Ref<Label> label;
    /// Shown while the text is empty.
    Ref<Graphic> placeholder;
    Color selectionColor{0.4f, 0.6f, 1, 0.4f};
    Event<const std::string&> onValueChanged;
    /// Enter was pressed. It follows `onEndEdit`, which is raised however the editing ends.
    Event<const std::string&> onSubmit;
    Event<const std::string&> onEndEdit;

    static void Describe(TypeBuilder<InputField>& type);

    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    /// 0 for no limit.
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit) { _characterLimit = std::max(limit, 0); }
    ContentType GetContentType() const { return _contentType; }
    /// Any kind but `Custom` brings its input type, and all but the first two a single line.
    void SetContentType(ContentType contentType);
    InputType GetInputType() const { return _inputType; }
    /// These make the content type `Custom` when it does not go with them.
    void SetInputType(InputType inputType);
    LineType GetLineType() const { return _lineType; }
    void SetLineType(LineType lineType);
    bool IsMultiLine() const { return _lineType != LineType::SingleLine; }

    /// Whether it is being edited.
    bool IsFocused() const { return _isEditing; }
    /// Selects it and begins editing, with the whole text selected. Keys reach it from the next frame on.
    void BeginEditing();
    void EndEditing();
    void MoveTextStart(bool select) { MoveCaret(0, select); }
    void MoveTextEnd(bool select) { MoveCaret(INT_MAX, select); }
    const TextEditor& Editor() const { return _editor; }

    void OnSelect() override;
    void OnDeselect() override;
    void OnSubmit() override { BeginEditing(); }
    bool TakeKeys() override;
    void OnPointerDown(const PointerEvent& event) override;
    bool WaitsForDragThreshold() const override { return false; }
    void OnDrag(const PointerEvent& event) override;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void LateUpdate() override;
    bool ShowsSelection() const override { return _isEditing || Selectable::ShowsSelection(); }

private:
    bool IsMasked() const { return _inputType == InputType::Password; }
    std::u32string ShownCharacters() const;
    size_t ShownByteOf(int position) const;
    int PositionAtLabelPoint(Vector2 point) const;
    int PositionAtScreenPoint(Vector2 point) const;
    void MoveCaret(int position, bool select);
    void ShowText();
    void ShowCursor();
    void ScrollTo(const Rect& caret);

    void Type(std::string_view text);
    void HandleKey(const KeyEvent& event);
    void HandleShortcut(const KeyEvent& event);
    void MoveSideways(int direction);
    void MoveByLine(int direction);
    void HandleEnter();
    void SelectNextControl(bool backward);
    /// Takes over what the editor now holds.
    void CommitEdit();

    std::string _text;
    int _characterLimit = 0;
    ContentType _contentType = ContentType::Standard;
    InputType _inputType = InputType::Standard;
    LineType _lineType = LineType::SingleLine;

    TextEditor _editor;
    Ref<TextCursor> _cursor;
    bool _isEditing = false;
    int64_t _firstEditingFrame = 0;
    double _blinkStart = 0;
};

} // namespace Orvane::Engine
